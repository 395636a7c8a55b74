/*
 * Shows one month's work figures per person with a total row, and exports the same figures to
 * Excel. load_report reads the rows for the chosen month, turns them into current_report and fills
 * the table and summary labels from it. export_excel works from current_report and the year and
 * month name stored beside it, not from the table or the lists, so a report has to be loaded
 * first. The constructor only selects the current month; reading waits for the load button.
 */
#include "ui/monthly_report_form.h"

#include "calculations/jalali_date.h"
#include "database/monthly_report_repository.h"
#include "records/jalali_month.h"
#include "records/person_name.h"
#include "reports/monthly_excel.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/month_choice.h"
#include "ui/quiet_fill.h"
#include "ui/report_table_style.h"
#include "ui/titles.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <utility>

using monthly_report_form::format_minutes;

MonthlyReportForm::MonthlyReportForm(QWidget* parent) : QMainWindow(parent)
{
    ui.setup_ui(this);
    connect(ui.load_button, &QPushButton::clicked, this, &MonthlyReportForm::load_report);
    connect(ui.excel_button, &QPushButton::clicked, this, &MonthlyReportForm::export_excel);
    connect(ui.close_button, &QPushButton::clicked, this, &QWidget::close);
    setup_table_style();
    setup_summary_style();
    set_current_date();
}

void MonthlyReportForm::set_current_date()
{
    // A current year outside the offered 1400 to 1450 leaves the year list as it was, while the
    // month is still selected.
    month_choice::select(ui.year_combo, ui.month_combo, JalaliDate::today());
}

void MonthlyReportForm::load_report()
{
    const int year = ui.year_combo->currentData().toInt();
    const int month = ui.month_combo->currentData().toInt();
    const QString month_name = ui.month_combo->currentText();
    // The rows are read into a local list, so a failed read returns with the previous report, its
    // year and month name, and the table all still matching each other.
    QList<MonthlyRow> rows;
    if (!failure::attempt(this, QStringLiteral("خواندن گزارش انجام نشد."), failure::empty_line,
                          [&] {
                              const JalaliMonth chosen{year, month};
                              rows = monthly_report_repository::get_monthly_work_report(
                                  chosen.first_stored(), chosen.end_stored());
                          }))
        return;
    current_report = MonthlyReport::of(std::move(rows));
    // Kept with the report because the user may move the lists after loading; the export must name
    // the month that was loaded, not the one selected now.
    current_year = year;
    current_month_name = month_name;

    QTableWidget* table = ui.report_table;
    // Painting is off until the end of the method, which spares a repaint per cell. A return added
    // in between would leave the table frozen.
    table->setUpdatesEnabled(false);
    // Going through zero rows deletes the old items and the old total row with its fixed height,
    // so nothing of the last report carries over.
    table->setRowCount(0);
    table->setRowCount(int(current_report.rows.size()));
    fill_quietly(table, [&] {
        int row_number = 0;
        // Table row n shows rows[n]. as_const keeps the loop from detaching the list, which would
        // copy it if it were shared.
        for (const MonthlyRow& line : std::as_const(current_report.rows)) {
            set_item(row_number, MonthlyReportUI::kCode, line.personnel_code);
            set_item(row_number, MonthlyReportUI::kName,
                     person_name::full(line.first_name, line.last_name));
            set_item(row_number, MonthlyReportUI::kPosition, line.position_name);
            set_item(row_number, MonthlyReportUI::kPresentDays, line.present_days);
            set_item(row_number, MonthlyReportUI::kAbsentDays, line.absent_days);
            set_item(row_number, MonthlyReportUI::kRecordedDays, line.recorded_days);
            // Durations are stored in minutes and pass through format_minutes, while day counts go
            // in as plain numbers.
            set_item(row_number, MonthlyReportUI::kDelay, format_minutes(line.total_delay_minutes));
            set_item(row_number, MonthlyReportUI::kEarlyLeave,
                     format_minutes(line.total_early_leave_minutes));
            set_item(row_number, MonthlyReportUI::kWork, format_minutes(line.total_work_minutes));
            set_item(row_number, MonthlyReportUI::kOvertime,
                     format_minutes(line.total_overtime_minutes));
            set_item(row_number, MonthlyReportUI::kLeaveDays, line.leave_days);
            set_item(row_number, MonthlyReportUI::kHourlyLeave,
                     format_minutes(line.total_leave_minutes));
            set_item(row_number, MonthlyReportUI::kMissionDays, line.mission_days);
            set_item(row_number, MonthlyReportUI::kNight, format_minutes(line.total_night_minutes));
            set_item(row_number, MonthlyReportUI::kHolidayWork,
                     format_minutes(line.total_holiday_work_minutes));
            ++row_number;
        }
    });
    // The same sums as the workbook's total row.
    const MonthlyRow& total = current_report.total;

    ui.report_title->setText(QStringLiteral("گزارش کارکرد پرسنل - ") + month_name + u' ' +
                             QString::number(year));
    // Counts the report's rows, not the table's, which will hold one more for the total.
    ui.personnel_count_label->setText(QStringLiteral("تعداد پرسنل:") + u' ' +
                                      QString::number(current_report.rows.size()));
    ui.total_work_label->setText(QStringLiteral("مجموع کارکرد:") + u' ' +
                                 format_minutes(total.total_work_minutes));
    ui.total_overtime_label->setText(QStringLiteral("مجموع اضافه کاری:") + u' ' +
                                     format_minutes(total.total_overtime_minutes));
    // Has to follow the fill, since the total goes after the last row: three people take rows 0 to
    // 2 and the total row 3. A month without rows still gets its total row.
    add_total_row(total);
    table->clearSelection();
    table->setUpdatesEnabled(true);
}

void MonthlyReportForm::export_excel()
{
    // True before the first load and also after a load that found no rows, so no workbook without
    // people is written.
    if (current_report.rows.isEmpty()) {
        dialogs::warning(this, titles::excel_export,
                         QStringLiteral("ابتدا گزارش ماهانه را نمایش دهید."));
        return;
    }
    // Only a proposal for the dialog: the loaded month's name and year joined by underscores,
    // ending for 1403 in "_1403.xlsx".
    const QString proposed = QStringLiteral("گزارش_کارکرد_ماهانه_") + current_month_name + u'_' +
                             QString::number(current_year) + QStringLiteral(".xlsx");
    const QString file_path =
        dialogs::get_save_file_name(this, QStringLiteral("ذخیره گزارش Excel"), proposed,
                                    QStringLiteral("Excel Files (*.xlsx)"));
    // An empty path means no file was chosen; the export ends without a message.
    if (file_path.isEmpty())
        return;

    // The success message depends on attempt returning true, so it does not appear after a failed
    // export.
    if (failure::attempt(this, QStringLiteral("ذخیره فایل Excel انجام نشد."), failure::empty_line,
                         [&] {
                             monthly_excel::export_monthly_report(current_report, current_year,
                                                                  current_month_name, file_path);
                         }))
        dialogs::information(this, titles::excel_export,
                             QStringLiteral("گزارش با موفقیت در فایل Excel ذخیره شد."));
}

void MonthlyReportForm::setup_table_style()
{
    report_table_style::apply(ui.report_table);
}

void MonthlyReportForm::setup_summary_style()
{
    for (QLabel* label : {ui.personnel_count_label, ui.total_work_label, ui.total_overtime_label}) {
        QFont font = label->font();
        font.setBold(true);
        font.setPointSize(12);
        label->setFont(font);
        // The height goes to the widget around the label, not the label itself. Each label must
        // therefore already have a parent, which is why the constructor calls setup_ui first.
        label->parentWidget()->setMinimumHeight(75);
    }
}

void MonthlyReportForm::style_data_row(int row_number)
{
    for (int column = MonthlyReportUI::kPresentDays; column < MonthlyReportUI::kColumnCount;
         ++column)
        if (QTableWidgetItem* item = ui.report_table->item(row_number, column))
            item->setTextAlignment(Qt::AlignCenter);
}

void MonthlyReportForm::add_total_row(const MonthlyRow& total)
{
    QTableWidget* table = ui.report_table;
    // The row count before the insertion is the index of the new last row.
    const int row = table->rowCount();
    table->insertRow(row);
    // Indexed by column number below, so the entries must stand in the column order of
    // MonthlyReportUI, one for each column. The data rows name their columns instead; a column
    // added or moved there needs the same change here, or the totals land under the wrong
    // headings.
    const QList<QVariant> texts{QString(),
                                QStringLiteral("جمع کل"),
                                QString(),
                                total.present_days,
                                total.absent_days,
                                total.recorded_days,
                                format_minutes(total.total_delay_minutes),
                                format_minutes(total.total_early_leave_minutes),
                                format_minutes(total.total_work_minutes),
                                format_minutes(total.total_overtime_minutes),
                                total.leave_days,
                                format_minutes(total.total_leave_minutes),
                                total.mission_days,
                                format_minutes(total.total_night_minutes),
                                format_minutes(total.total_holiday_work_minutes)};
    // A copy of the table's font, so the bold and the size reach only the cells it is set on.
    QFont font = table->font();
    font.setBold(true);
    font.setPointSize(10);
    for (int column = 0; column < MonthlyReportUI::kColumnCount; ++column) {
        // set_item has to run first: a newly inserted row has no items, and item() would return
        // null.
        set_item(row, column, texts.at(column));
        QTableWidgetItem* item = table->item(row, column);
        item->setFont(font);
        // Shown, never selected: the totals are not a person.
        item->setFlags(Qt::ItemIsEnabled);
        if (column >= MonthlyReportUI::kPresentDays)
            item->setTextAlignment(Qt::AlignCenter);
    }
    table->setRowHeight(row, 38);
}

void MonthlyReportForm::set_item(int row, int column, const QVariant& value)
{
    // The cell keeps text only: the number 7 becomes "7", and a null or empty value an empty cell.
    // Taking a QVariant lets names, counts and formatted durations share this one path.
    auto* item = new QTableWidgetItem(value.toString());
    // The count and minute columns are centred before the cell joins the table: one change
    // of the model per cell rather than two (style_data_row does the same afterwards).
    if (column >= MonthlyReportUI::kPresentDays)
        item->setTextAlignment(Qt::AlignCenter);
    // The table takes ownership of the item and deletes one already in that cell, so the caller
    // must not keep or delete it.
    ui.report_table->setItem(row, column, item);
}
