/*
 * Shows one person's Jalali month as a table with totals, and exports or prints it. load_report
 * reads the month, builds a Timesheet and keeps it in current_sheet, the state that the outputs
 * share: show_sheet copies it into the widgets, the exports pass it to their writers, and
 * print_report has draw_report lay it out on pages. A month therefore has to be loaded before it
 * can be exported or printed, and a new choice in the combos changes no output until the next
 * load.
 */
#include "ui/timesheet_form.h"

#include "calculations/annual_leave.h"
#include "calculations/jalali_date.h"
#include "calculations/work_calendar.h"
#include "database/timesheet_repository.h"
#include "records/jalali_month.h"
#include "records/person_name.h"
#include "reports/timesheet_excel.h"
#include "reports/timesheet_pdf.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/month_choice.h"
#include "ui/titles.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

namespace timesheet_form {

// Gives one kind for each day in the order of month.days, so the kind at an index belongs to the
// day at the same index.
QList<work_calendar::DayKind> day_kinds(const timesheet_repository::PersonMonth& month)
{
    QList<work_calendar::DayKind> kinds;
    kinds.reserve(month.days.size());
    for (const TimesheetDay& day : month.days) {
        // A negative weekday cannot index the week. Such a day, like any day of a person without a
        // week, gets default hours, but its date is still looked up among the holidays.
        const int weekday = work_calendar::weekday_of(day.date);
        const work_calendar::WorkDay hours = month.week && weekday >= 0
                                                 ? (*month.week)[static_cast<std::size_t>(weekday)]
                                                 : work_calendar::WorkDay{};
        kinds.append(work_calendar::kind_of(hours, month.holidays.contains(day.date)));
    }
    return kinds;
}

}  // namespace timesheet_form

using namespace timesheet_form;

namespace {

const QString kShowFirst = QStringLiteral("ابتدا تایمشیت را نمایش دهید.");

// Printed distances, in points.
constexpr qreal kTitleX = 100;
// Text drawn at a point stands on its baseline, so the title rises above this distance.
constexpr qreal kTitleBaseline = 100;
// Used for both side spaces, so a larger value narrows the table by twice the increase.
constexpr qreal kTableLeft = 50;
// Applies to the first page only; continued pages start at kPageEdge.
constexpr qreal kTableTop = 150;
constexpr qreal kLineHeight = 30;
constexpr qreal kPageEdge = 50;  // space kept below the last line and above a continued table

}  // namespace

// Everything in which one export differs from another. export_pdf and export_excel fill it by
// position, and nearly all fields are strings, so a field that is added or moved here must be
// matched in both, as the compiler would accept swapped texts.
struct TimesheetForm::ExportTexts
{
    QString warning_title;
    QString dialog_title;
    QString proposed_name;
    QString filter;
    QString success_title;
    QString success_text;
    QString failure_title;
    QString failure_text;
    // It returns nothing, so a writer can report failure only by throwing.
    std::function<void(const QString& file_path, const Timesheet& sheet)> write;
};

// setup_ui comes first because the other steps use its widgets. Nothing is loaded here: the table
// waits for the load button.
TimesheetForm::TimesheetForm(QWidget* parent) : QMainWindow(parent)
{
    ui.setup_ui(this);
    load_personnel();
    set_current_date();
    setup_table();

    connect(ui.load_button, &QPushButton::clicked, this, &TimesheetForm::load_report);
    connect(ui.print_button, &QPushButton::clicked, this, &TimesheetForm::print_report);
    connect(ui.pdf_button, &QPushButton::clicked, this, &TimesheetForm::export_pdf);
    connect(ui.excel_button, &QPushButton::clicked, this, &TimesheetForm::export_excel);
    connect(ui.close_button, &QPushButton::clicked, this, &QWidget::close);
}

void TimesheetForm::setup_table()
{
    QHeaderView* header = ui.report_table->horizontalHeader();
    // Stretch divides the width evenly among the columns, and the user cannot resize them by hand.
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setMinimumHeight(35);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    ui.report_table->verticalHeader()->setDefaultSectionSize(32);
}

void TimesheetForm::load_personnel()
{
    // Clearing first keeps a repeated call from listing everyone twice.
    ui.personnel_combo->clear();
    for (const TimesheetPerson& person : timesheet_repository::get_active_personnel()) {
        QString text = person_name::full(person.first_name, person.last_name);
        // load_report cuts the name off at this " - " when the person can no longer be read, so
        // both places must use the same separator.
        if (!person.position_name.isEmpty())
            text += QStringLiteral(" - ") + person.position_name;
        ui.personnel_combo->addItem(text, person.id);
    }
}

void TimesheetForm::set_current_date()
{
    month_choice::select(ui.year_combo, ui.month_combo, JalaliDate::today());
}

void TimesheetForm::load_report()
{
    // The index is -1 when the list is empty or nothing is selected.
    if (ui.personnel_combo->currentIndex() < 0) {
        dialogs::warning(this, QStringLiteral("تایمشیت"),
                         QStringLiteral("لطفاً یک پرسنل انتخاب کنید."));
        return;
    }
    failure::attempt(this, QStringLiteral("خواندن گزارش انجام نشد."), failure::empty_line, [this] {
        const qint64 personnel_id = ui.personnel_combo->currentData().toLongLong();
        const int year = ui.year_combo->currentData().toInt();
        const JalaliMonth chosen{year, ui.month_combo->currentData().toInt()};
        // The leave balance counts all leave recorded in the month's Jalali year.
        const StoredYear leave_year = stored_year(year);
        // Read first: a failed read leaves everything the window shows as it was.
        timesheet_repository::PersonMonth month = timesheet_repository::get_person_month(
            personnel_id, chosen.first_stored(), chosen.last_stored(), leave_year.first_day,
            leave_year.next_year_first_day);

        // The sheet is built in a local and moved into current_sheet only when complete, so a
        // failure on the way leaves the former sheet whole for display, export and printing.
        Timesheet sheet;
        sheet.title = QStringLiteral("تایمشیت ماهانه - ") + ui.month_combo->currentText() + u' ' +
                      QString::number(year);
        if (month.person) {
            sheet.personnel_name =
                person_name::full(month.person->first_name, month.person->last_name);
            sheet.personnel_code = month.person->personnel_code;
            sheet.position_name = month.person->position_name;
        } else {
            // Deleted since the list was read: the name the list offered, nothing else.
            const QString text =
                ui.personnel_combo->itemText(ui.personnel_combo->findData(personnel_id));
            // Takes the part before the first separator: "Name - Position" gives "Name".
            sheet.personnel_name = text.section(QStringLiteral(" - "), 0, 0);
        }
        // The order matters: day_kinds reads month.days, which the next line moves away, and the
        // totals need both the days and their kinds.
        sheet.kinds = day_kinds(month);
        sheet.days = std::move(month.days);
        sheet.totals = timesheet_record::totals(sheet.days, sheet.kinds);
        const annual_leave::LeaveSettings settings{month.entitlement.days_per_year,
                                                   month.entitlement.day_minutes};
        sheet.leave_balance_minutes = annual_leave::balance_minutes(
            settings, month.year_leave.leave_days, month.year_leave.leave_minutes);
        // timesheet_record::summary is given only the sheet, so the length of a leave day travels
        // with the balance in minutes.
        sheet.leave_day_minutes = settings.day_minutes;
        current_sheet = std::move(sheet);
        show_sheet(current_sheet);
    });
}

void TimesheetForm::show_sheet(const Timesheet& sheet)
{
    ui.personnel_name_label->setText(sheet.personnel_name);
    ui.personnel_code_label->setText(sheet.personnel_code);
    ui.position_label->setText(sheet.position_name);

    QTableWidget* table = ui.report_table;
    // Painting is held back while the cells are filled, so the table is redrawn once and not for
    // each item.
    table->setUpdatesEnabled(false);
    // Going through zero rows deletes the former month's items, so none can remain in a cell that
    // the new sheet leaves unset.
    table->setRowCount(0);
    table->setRowCount(static_cast<int>(sheet.days.size()));
    for (int row = 0; row < sheet.days.size(); ++row) {
        const QStringList line = timesheet_record::line(sheet.days[row], sheet.kind(row));
        for (int column = 0; column < line.size(); ++column) {
            auto* item = new QTableWidgetItem(line[column]);
            item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item and deletes it when the row goes.
            table->setItem(row, column, item);
        }
    }
    table->setUpdatesEnabled(true);

    const TimesheetSummary summary = timesheet_record::summary(sheet);
    // labels[i] shows the value of keys[i], so this array must follow the order of summary_keys()
    // and hold at least as many labels as there are keys, since the loop below runs over the keys.
    QLabel* const labels[] = {
        ui.present_days_label,   ui.absent_days_label,  ui.leave_days_label,
        ui.total_work_label,     ui.total_delay_label,  ui.total_early_label,
        ui.total_overtime_label, ui.total_night_label,  ui.total_holiday_work_label,
        ui.mission_days_label,   ui.leave_balance_label};
    const QStringList& keys = timesheet_record::summary_keys();
    for (int i = 0; i < keys.size(); ++i)
        labels[i]->setText(summary.value(keys[i]));
    // The empty style sheet is needed too: it takes away the red left by an earlier sheet with a
    // negative balance.
    ui.leave_balance_label->setStyleSheet(
        sheet.leave_balance_minutes < 0 ? QStringLiteral("color: #c62828;") : QString());
    ui.report_title->setText(sheet.title);
}

// Computed anew from current_sheet on each call, so it describes the sheet last loaded, whatever
// the combos show now.
TimesheetSummary TimesheetForm::get_summary() const
{
    return timesheet_record::summary(current_sheet);
}

TimesheetRows TimesheetForm::get_table_rows() const
{
    return timesheet_record::lines(current_sheet);
}

// The path shared by both exports: refuse when no days are loaded, ask for a file, write, and
// report. Only the texts and the writer come from the caller.
void TimesheetForm::export_document(const ExportTexts& texts)
{
    if (current_sheet.days.isEmpty()) {
        dialogs::warning(this, texts.warning_title, kShowFirst);
        return;
    }
    const QString path =
        dialogs::get_save_file_name(this, texts.dialog_title, texts.proposed_name, texts.filter);
    // A cancelled dialog gives an empty path, and the export ends without a message.
    if (path.isEmpty())
        return;
    const bool written =
        failure::attempt(this, texts.failure_title, texts.failure_text, failure::line_break,
                         [&] { texts.write(path, current_sheet); });
    // A failed write has already gone through failure::attempt with the failure texts, so only
    // success is announced here.
    if (written)
        dialogs::information(this, texts.success_title, texts.success_text);
}

void TimesheetForm::export_pdf()
{
    // The values follow the field order of ExportTexts; titles::pdf_export appears twice, as the
    // title of the warning and of the success message.
    export_document({titles::pdf_export, QStringLiteral("ذخیره تایمشیت به صورت PDF"),
                     QStringLiteral("Timesheet.pdf"), QStringLiteral("PDF Files (*.pdf)"),
                     titles::pdf_export, QStringLiteral("فایل PDF با موفقیت ذخیره شد."),
                     QStringLiteral("خطای PDF"), QStringLiteral("خطا در ایجاد فایل PDF:"),
                     [](const QString& path, const Timesheet& sheet) {
                         timesheet_pdf::export_timesheet_pdf(path, sheet);
                     }});
}

void TimesheetForm::export_excel()
{
    export_document({titles::excel_export, QStringLiteral("ذخیره تایمشیت به صورت Excel"),
                     QStringLiteral("Timesheet.xlsx"), QStringLiteral("Excel Files (*.xlsx)"),
                     titles::excel_export, QStringLiteral("فایل Excel با موفقیت ذخیره شد."),
                     QStringLiteral("خطای Excel"), QStringLiteral("خطا در ایجاد فایل Excel:"),
                     [](const QString& path, const Timesheet& sheet) {
                         timesheet_excel::export_timesheet_excel(path, sheet);
                     }});
}

// Sets up the printer and painter, and leaves the page layout to draw_report. Success is announced
// only if both the drawing and the sending worked.
void TimesheetForm::print_report()
{
    const QString title = QStringLiteral("چاپ تایمشیت");
    if (current_sheet.days.isEmpty()) {
        dialogs::warning(this, title, kShowFirst);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Eleven columns read best across the page; the dialog still offers portrait.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!dialogs::accept_print_dialog(&printer, this))
        return;

    // Declared after the printer, so it is destroyed first and never outlives the device it paints
    // on.
    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs::critical(this, QStringLiteral("خطای چاپ"),
                          QStringLiteral("امکان شروع عملیات چاپ وجود ندارد."));
        return;
    }
    // draw_report throws when a new page cannot be started. The guard turns that into false, so
    // painter.end() below still runs.
    const bool drawn = failure::guard(this, [&] { draw_report(painter, printer); });
    // Ending sends the pages; a printer that refuses them has not printed.
    const bool ended = painter.end();
    // A drawing that failed gets no message here, as the guard has dealt with it; this one is for
    // pages that were drawn but not sent.
    if (drawn && !ended)
        dialogs::critical(this, QStringLiteral("خطای چاپ"),
                          QStringLiteral("ارسال صفحات به چاپگر انجام نشد."));
    if (drawn && ended)
        dialogs::information(this, title, QStringLiteral("تایمشیت با موفقیت برای چاپ ارسال شد."));
}

// Lays out the title, the column headers, one line per day and the totals. The variable top is the
// cursor that draw_line and new_page move, so the order of the calls decides where everything
// lands.
void TimesheetForm::draw_report(QPainter& painter, QPrinter& printer) const
{
    // A point is 1/72 inch. At 600 dots per inch the scale is 8.33, so a 30-point line becomes 250
    // device pixels and the 50-point side space 417.
    const qreal scale = printer.resolution() / 72.0;
    const auto device = [scale](qreal points) {
        return static_cast<int>(std::lround(points * scale));
    };
    // Only the width and height are used, as the painter's origin already lies at the corner of
    // the printable area.
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();

    painter.setFont(ui.report_title->font());
    painter.drawText(QPoint(device(kTitleX), device(kTitleBaseline)), current_sheet.title);

    const QTableWidget* table = ui.report_table;
    const int columns = table->columnCount();
    const int left = device(kTableLeft);
    // The table stands between equal side spaces, so its last column stays on the page.
    const int table_width = page.width() - 2 * left;
    const int line_height = device(kLineHeight);
    // The lowest place where a line may start. A 30-point line starting there ends 20 points above
    // the bottom of the printable area.
    const int last_top = page.height() - device(kPageEdge);
    int top = device(kTableTop);
    // Draws one line of equal cells and moves top below it. count must not be zero, as it divides
    // the width. The division drops the remainder: 1000 pixels over 11 columns give 90 each and
    // leave 10 unused. A missing text is drawn as an empty cell.
    const auto draw_line = [&](const QStringList& texts, int count, int flags) {
        const int column_width = table_width / count;
        for (int column = 0; column < count; ++column)
            painter.drawText(QRect(left + column * column_width, top, column_width, line_height),
                             flags, texts.value(column));
        top += line_height;
    };
    // Throwing abandons the rest of the report, where carrying on would draw over the current
    // page. The column headers are not repeated on the new page.
    const auto new_page = [&] {
        if (!printer.newPage())
            throw std::runtime_error(QStringLiteral("صفحه تازه چاپ آغاز نشد.").toStdString());
        top = device(kPageEdge);
    };

    QStringList headers;
    for (int column = 0; column < columns; ++column) {
        const QTableWidgetItem* header = table->horizontalHeaderItem(column);
        // A column without a header item still adds an empty text, so the later headers stay over
        // their own columns.
        headers.append(header ? header->text() : QString());
    }
    painter.setFont(table->horizontalHeader()->font());
    draw_line(headers, columns, Qt::AlignCenter);

    painter.setFont(table->font());
    for (const QStringList& texts : get_table_rows()) {
        // Checked before drawing, so a page is started only when a row is waiting for it and the
        // rows never leave a blank last page.
        if (top > last_top)
            new_page();
        draw_line(texts, columns, Qt::AlignCenter);
    }

    // The totals a line below the table, their headers over their values, kept together.
    const TimesheetSummary summary = get_summary();
    // Collected in the order of summary_keys(), which must match total_headers() for each value to
    // stand under its own header.
    QStringList values;
    for (const QString& key : timesheet_record::summary_keys())
        values.append(timesheet_record::summary_value(summary, key).toString());
    const QStringList& total_headers = timesheet_record::total_headers();
    const int totals = static_cast<int>(total_headers.size());
    top += line_height;
    // Asks for room for both lines. With last_top at 450 points and top at 430, the values would
    // start at 460, so headers and values move to a new page together.
    if (top + line_height > last_top)
        new_page();
    painter.setFont(table->horizontalHeader()->font());
    draw_line(total_headers, totals, Qt::AlignCenter | Qt::TextWordWrap);
    painter.setFont(table->font());
    draw_line(values, totals, Qt::AlignCenter | Qt::TextWordWrap);
}
