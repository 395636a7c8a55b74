#include "ui/timesheet_form.h"

#include "calculations/annual_leave.h"
#include "calculations/jalali_date.h"
#include "calculations/work_calendar.h"
#include "database/timesheet_repository.h"
#include "reports/timesheet_excel.h"
#include "reports/timesheet_pdf.h"
#include "ui/attendance_texts.h"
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

namespace timesheet_form {

namespace {

QString stored_date(const JalaliDate& day)
{
    return day.to_gregorian().toString(Qt::ISODate);
}

}  // namespace

MonthRange get_month_range(int year, int month)
{
    const JalaliDate first(year, month, 1);
    const JalaliDate next =
        month == 12 ? JalaliDate(year + 1, 1, 1) : JalaliDate(year, month + 1, 1);
    return {stored_date(first), next.to_gregorian().addDays(-1).toString(Qt::ISODate)};
}

QString status_text(const QVariant& status)
{
    return attendance_texts::status_label(status);
}

QString weekday_text(const QDate& date)
{
    return work_calendar::weekday_name(work_calendar::weekday_of(date));
}

QString leave_text(const Row& day)
{
    const QString status = day.value("status").toString();
    if (status == QLatin1String("leave"))
        return QStringLiteral("مرخصی");
    const qlonglong minutes = day.value("leave_minutes").toLongLong();  // 0 when null
    if (status == QLatin1String("present") && minutes > 0)
        return annual_leave::hours_text(minutes);
    return QString();
}

QList<work_calendar::DayKind> day_kinds(const timesheet_repository::PersonMonth& month)
{
    QList<work_calendar::DayKind> kinds;
    kinds.reserve(month.days.size());
    for (const Row& day : month.days) {
        const QString stored = day.value("attendance_date").toString();
        const int weekday = work_calendar::weekday_of(QDate::fromString(stored, Qt::ISODate));
        const work_calendar::WorkDay hours = month.week && weekday >= 0
                                                 ? (*month.week)[static_cast<std::size_t>(weekday)]
                                                 : work_calendar::WorkDay{};
        kinds.append(work_calendar::kind_of(hours, month.holidays.contains(stored)));
    }
    return kinds;
}

QStringList table_line(const Row& day, work_calendar::DayKind kind)
{
    const QString stored = day.value("attendance_date").toString();
    const QDate date = QDate::fromString(stored, Qt::ISODate);
    const JalaliDate jalali = JalaliDate::from_gregorian(date);
    // A stored text that is no date is shown as it is, rather than as an empty date.
    const QString date_text = jalali.is_valid() ? jalali.to_string() : stored;
    const QVariant status = day.value("status");

    QStringList line;
    line.reserve(TimesheetUI::kColumnCount);
    line << date_text << weekday_text(date) << work_calendar::kind_text(kind) << status_text(status)
         << day.value("check_in").toString() << day.value("check_out").toString()
         << format_minutes(day.value("work_minutes")) << format_minutes(day.value("delay_minutes"))
         << format_minutes(day.value("early_leave_minutes"))
         << format_minutes(day.value("overtime_minutes"))
         << format_minutes(day.value("night_minutes"))
         << format_minutes(work_calendar::is_day_off(kind) ? day.value("holiday_work_minutes")
                                                           : QVariant())
         << leave_text(day) << day.value("note").toString();
    return line;
}

}  // namespace timesheet_form

using namespace timesheet_form;

namespace {

const QString kShowFirst = QStringLiteral("ابتدا تایمشیت را نمایش دهید.");

// Printed distances, in points.
constexpr qreal kTitleX = 100;
constexpr qreal kTitleBaseline = 100;
constexpr qreal kTableLeft = 50;
constexpr qreal kTableTop = 150;
constexpr qreal kLineHeight = 30;
constexpr qreal kPageEdge = 50;  // space kept below the last line and above a continued table

qlonglong minutes_of(const Row& day, const char* column)
{
    const QVariant value = day.value(column);
    return value.isNull() ? 0 : value.toLongLong();
}

}  // namespace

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
    std::function<void(const QString& file_path, const QString& title, const QString& name,
                       const QString& code, const QString& position, const TimesheetSummary&,
                       const TimesheetRows&)>
        write;
};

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
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setMinimumHeight(35);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    ui.report_table->verticalHeader()->setDefaultSectionSize(32);
}

void TimesheetForm::load_personnel()
{
    ui.personnel_combo->clear();
    for (const Row& person : timesheet_repository::get_active_personnel()) {
        QString text =
            person.value("first_name").toString() + u' ' + person.value("last_name").toString();
        const QString position = person.value("position_name").toString();
        if (!position.isEmpty())
            text += QStringLiteral(" - ") + position;
        ui.personnel_combo->addItem(text, person.value("id").toLongLong());
    }
}

void TimesheetForm::set_current_date()
{
    month_choice::select(ui.year_combo, ui.month_combo, JalaliDate::today());
}

void TimesheetForm::load_report()
{
    if (ui.personnel_combo->currentIndex() < 0) {
        dialogs::warning(this, QStringLiteral("تایمشیت"),
                         QStringLiteral("لطفاً یک پرسنل انتخاب کنید."));
        return;
    }
    failure::attempt(this, QStringLiteral("خواندن گزارش انجام نشد."), failure::empty_line, [this] {
        const qint64 personnel_id = ui.personnel_combo->currentData().toLongLong();
        const int year = ui.year_combo->currentData().toInt();
        const MonthRange range = get_month_range(year, ui.month_combo->currentData().toInt());
        // The leave balance counts all leave recorded in the month's Jalali year.
        const annual_leave::YearRange leave_year = annual_leave::year_range(year);
        // Read first: a failed read leaves everything the window shows as it was.
        const timesheet_repository::PersonMonth month = timesheet_repository::get_person_month(
            personnel_id, range.first_day, range.last_day, leave_year.first_day,
            leave_year.next_year_first_day);
        current_rows = month.days;
        const QList<work_calendar::DayKind> kinds = day_kinds(month);
        show_personnel_info(personnel_id, month.person);
        show_table(current_rows, kinds);
        calculate_summary(current_rows, kinds);
        show_leave_balance(month);
        ui.report_title->setText(QStringLiteral("تایمشیت ماهانه - ") +
                                 ui.month_combo->currentText() + u' ' + QString::number(year));
    });
}

void TimesheetForm::show_personnel_info(qint64 personnel_id, const OptionalRow& person)
{
    if (!person) {
        // Deleted since the list was read: the name the list offered, nothing else.
        const QString text =
            ui.personnel_combo->itemText(ui.personnel_combo->findData(personnel_id));
        ui.personnel_name_label->setText(text.section(QStringLiteral(" - "), 0, 0));
        ui.personnel_code_label->setText(QString());
        ui.position_label->setText(QString());
        return;
    }
    ui.personnel_name_label->setText(person->value("first_name").toString() + u' ' +
                                     person->value("last_name").toString());
    ui.personnel_code_label->setText(person->value("personnel_code").toString());
    ui.position_label->setText(person->value("position_name").toString());
}

void TimesheetForm::show_table(const Rows& days, const QList<work_calendar::DayKind>& kinds)
{
    QTableWidget* table = ui.report_table;
    table->setUpdatesEnabled(false);
    table->setRowCount(0);
    table->setRowCount(static_cast<int>(days.size()));
    for (int row = 0; row < days.size(); ++row) {
        const QStringList line =
            table_line(days[row], kinds.value(row, work_calendar::DayKind::working));
        for (int column = 0; column < line.size(); ++column) {
            auto* item = new QTableWidgetItem(line[column]);
            item->setTextAlignment(Qt::AlignCenter);
            table->setItem(row, column, item);
        }
    }
    table->setUpdatesEnabled(true);
}

void TimesheetForm::calculate_summary(const Rows& days, const QList<work_calendar::DayKind>& kinds)
{
    int present = 0;
    int absent = 0;
    int leave = 0;
    int mission = 0;
    qlonglong work = 0;
    qlonglong delay = 0;
    qlonglong early = 0;
    qlonglong overtime = 0;
    qlonglong night = 0;
    qlonglong holiday_work = 0;
    for (int i = 0; i < days.size(); ++i) {
        const Row& day = days[i];
        const QString status = day.value("status").toString();
        present += status == QLatin1String("present");
        absent += status == QLatin1String("absent") &&
                  !work_calendar::is_day_off(kinds.value(i, work_calendar::DayKind::working));
        leave += status == QLatin1String("leave");
        mission += status == QLatin1String("mission");
        work += minutes_of(day, "work_minutes");
        delay += minutes_of(day, "delay_minutes");
        early += minutes_of(day, "early_leave_minutes");
        overtime += minutes_of(day, "overtime_minutes");
        night += minutes_of(day, "night_minutes");
        // The work of a day that is off by the calendar as it now stands.
        if (work_calendar::is_day_off(kinds.value(i, work_calendar::DayKind::working)))
            holiday_work += minutes_of(day, "holiday_work_minutes");
    }
    ui.present_days_label->setText(QString::number(present));
    ui.absent_days_label->setText(QString::number(absent));
    ui.leave_days_label->setText(QString::number(leave));
    ui.total_work_label->setText(format_minutes(work));
    ui.total_delay_label->setText(format_minutes(delay));
    ui.total_early_label->setText(format_minutes(early));
    ui.total_overtime_label->setText(format_minutes(overtime));
    ui.total_night_label->setText(format_minutes(night));
    ui.total_holiday_work_label->setText(format_minutes(holiday_work));
    ui.mission_days_label->setText(QString::number(mission));
}

void TimesheetForm::show_leave_balance(const timesheet_repository::PersonMonth& month)
{
    const annual_leave::LeaveSettings settings{month.entitlement.days_per_year,
                                               month.entitlement.day_minutes};
    const qint64 balance = annual_leave::balance_minutes(settings, month.year_leave.leave_days,
                                                         month.year_leave.leave_minutes);
    ui.leave_balance_label->setText(annual_leave::days_and_hours(balance, settings.day_minutes));
    ui.leave_balance_label->setStyleSheet(balance < 0 ? QStringLiteral("color: #c62828;")
                                                      : QString());
}

TimesheetSummary TimesheetForm::get_summary() const
{
    const QLabel* labels[] = {
        ui.present_days_label,   ui.absent_days_label,  ui.leave_days_label,
        ui.total_work_label,     ui.total_delay_label,  ui.total_early_label,
        ui.total_overtime_label, ui.total_night_label,  ui.total_holiday_work_label,
        ui.mission_days_label,   ui.leave_balance_label};
    TimesheetSummary summary;
    const QStringList& keys = timesheet_record::summary_keys();
    for (int i = 0; i < keys.size(); ++i)
        summary.insert(keys[i], labels[i]->text());
    return summary;
}

TimesheetRows TimesheetForm::get_table_rows() const
{
    const QTableWidget* table = ui.report_table;
    TimesheetRows rows;
    rows.reserve(table->rowCount());
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            texts.append(item ? item->text() : QString());
        }
        rows.append(texts);
    }
    return rows;
}

void TimesheetForm::export_document(const ExportTexts& texts)
{
    if (current_rows.isEmpty()) {
        dialogs::warning(this, texts.warning_title, kShowFirst);
        return;
    }
    const QString path =
        dialogs::get_save_file_name(this, texts.dialog_title, texts.proposed_name, texts.filter);
    if (path.isEmpty())
        return;
    const bool written =
        failure::attempt(this, texts.failure_title, texts.failure_text, failure::line_break, [&] {
            texts.write(path, ui.report_title->text(), ui.personnel_name_label->text(),
                        ui.personnel_code_label->text(), ui.position_label->text(), get_summary(),
                        get_table_rows());
        });
    if (written)
        dialogs::information(this, texts.success_title, texts.success_text);
}

void TimesheetForm::export_pdf()
{
    export_document({titles::pdf_export, QStringLiteral("ذخیره تایمشیت به صورت PDF"),
                     QStringLiteral("Timesheet.pdf"), QStringLiteral("PDF Files (*.pdf)"),
                     titles::pdf_export, QStringLiteral("فایل PDF با موفقیت ذخیره شد."),
                     QStringLiteral("خطای PDF"), QStringLiteral("خطا در ایجاد فایل PDF:"),
                     timesheet_pdf::export_timesheet_pdf});
}

void TimesheetForm::export_excel()
{
    export_document({titles::excel_export, QStringLiteral("ذخیره تایمشیت به صورت Excel"),
                     QStringLiteral("Timesheet.xlsx"), QStringLiteral("Excel Files (*.xlsx)"),
                     titles::excel_export, QStringLiteral("فایل Excel با موفقیت ذخیره شد."),
                     QStringLiteral("خطای Excel"), QStringLiteral("خطا در ایجاد فایل Excel:"),
                     timesheet_excel::export_timesheet_excel});
}

void TimesheetForm::print_report()
{
    const QString title = QStringLiteral("چاپ تایمشیت");
    if (current_rows.isEmpty()) {
        dialogs::warning(this, title, kShowFirst);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Eleven columns read best across the page; the dialog still offers portrait.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!dialogs::accept_print_dialog(&printer, this))
        return;

    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs::critical(this, QStringLiteral("خطای چاپ"),
                          QStringLiteral("امکان شروع عملیات چاپ وجود ندارد."));
        return;
    }
    const bool drawn = failure::guard(this, [&] { draw_report(painter, printer); });
    // Ending sends the pages; a printer that refuses them has not printed.
    const bool ended = painter.end();
    if (drawn && !ended)
        dialogs::critical(this, QStringLiteral("خطای چاپ"),
                          QStringLiteral("ارسال صفحات به چاپگر انجام نشد."));
    if (drawn && ended)
        dialogs::information(this, title, QStringLiteral("تایمشیت با موفقیت برای چاپ ارسال شد."));
}

void TimesheetForm::draw_report(QPainter& painter, QPrinter& printer) const
{
    const qreal scale = printer.resolution() / 72.0;
    const auto device = [scale](qreal points) {
        return static_cast<int>(std::lround(points * scale));
    };
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();

    painter.setFont(ui.report_title->font());
    painter.drawText(QPoint(device(kTitleX), device(kTitleBaseline)), ui.report_title->text());

    const QTableWidget* table = ui.report_table;
    const int columns = table->columnCount();
    const int left = device(kTableLeft);
    // The table stands between equal side spaces, so its last column stays on the page.
    const int table_width = page.width() - 2 * left;
    const int line_height = device(kLineHeight);
    const int last_top = page.height() - device(kPageEdge);
    int top = device(kTableTop);
    const auto draw_line = [&](const QStringList& texts, int count, int flags) {
        const int column_width = table_width / count;
        for (int column = 0; column < count; ++column)
            painter.drawText(QRect(left + column * column_width, top, column_width, line_height),
                             flags, texts.value(column));
        top += line_height;
    };
    const auto new_page = [&] {
        if (!printer.newPage())
            throw std::runtime_error(QStringLiteral("صفحه تازه چاپ آغاز نشد.").toStdString());
        top = device(kPageEdge);
    };

    QStringList headers;
    for (int column = 0; column < columns; ++column) {
        const QTableWidgetItem* header = table->horizontalHeaderItem(column);
        headers.append(header ? header->text() : QString());
    }
    painter.setFont(table->horizontalHeader()->font());
    draw_line(headers, columns, Qt::AlignCenter);

    painter.setFont(table->font());
    for (const QStringList& texts : get_table_rows()) {
        if (top > last_top)
            new_page();
        draw_line(texts, columns, Qt::AlignCenter);
    }

    // The totals a line below the table, their headers over their values, kept together.
    const TimesheetSummary summary = get_summary();
    QStringList values;
    for (const QString& key : timesheet_record::summary_keys())
        values.append(timesheet_record::summary_value(summary, key).toString());
    const QStringList& total_headers = timesheet_record::total_headers();
    const int totals = static_cast<int>(total_headers.size());
    top += line_height;
    if (top + line_height > last_top)
        new_page();
    painter.setFont(table->horizontalHeader()->font());
    draw_line(total_headers, totals, Qt::AlignCenter | Qt::TextWordWrap);
    painter.setFont(table->font());
    draw_line(values, totals, Qt::AlignCenter | Qt::TextWordWrap);
}
