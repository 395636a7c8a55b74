#include "ui/monthly_report_form.h"

#include "calculations/jalali_date.h"
#include "database/monthly_report_repository.h"
#include "reports/monthly_excel_export.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/month_choice.h"
#include "ui/report_table_style.h"
#include "ui/titles.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using monthly_report_form::format_minutes;

namespace {

QString stored_date(const JalaliDate& day)
{
    return day.to_gregorian().toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

MonthlyReportForm::MonthlyReportForm(QWidget* parent) : QMainWindow(parent)
{
    ui.setup_ui(this);
    current_rows.clear();
    connect(ui.load_button, &QPushButton::clicked, this, &MonthlyReportForm::load_report);
    connect(ui.excel_button, &QPushButton::clicked, this, &MonthlyReportForm::export_excel);
    connect(ui.close_button, &QPushButton::clicked, this, &QWidget::close);
    setup_table_style();
    setup_summary_style();
    set_current_date();
}

void MonthlyReportForm::set_current_date()
{
    month_choice::select(ui.year_combo, ui.month_combo, JalaliDate::today());
}

std::pair<QString, QString> MonthlyReportForm::get_month_range(int year, int month)
{
    const JalaliDate first(year, month, 1);
    const JalaliDate next =
        month == 12 ? JalaliDate(year + 1, 1, 1) : JalaliDate(year, month + 1, 1);
    return {stored_date(first), stored_date(next)};
}

void MonthlyReportForm::load_report()
{
    const int year = ui.year_combo->currentData().toInt();
    const int month = ui.month_combo->currentData().toInt();
    const QString month_name = ui.month_combo->currentText();
    Rows rows;
    if (!failure::attempt(this, QStringLiteral("خواندن گزارش انجام نشد."), failure::empty_line,
                          [&] {
                              const auto [start, end] = get_month_range(year, month);
                              rows = monthly_report_repository::get_monthly_work_report(start, end);
                          }))
        return;
    current_rows.clear();
    current_rows.reserve(rows.size());
    for (const Row& row : rows)
        current_rows.append(monthly_report_form::workbook_row(row));
    current_year = year;
    current_month_name = month_name;

    QTableWidget* table = ui.report_table;
    table->setUpdatesEnabled(false);
    table->setRowCount(0);
    table->setRowCount(int(current_rows.size()));
    int row_number = 0;
    for (const monthly_excel_export::MonthlyRow& line : current_rows) {
        set_item(row_number, MonthlyReportUI::kCode, line.personnel_code);
        set_item(row_number, MonthlyReportUI::kName, line.first_name + u' ' + line.last_name);
        set_item(row_number, MonthlyReportUI::kPosition, line.position_name);
        set_item(row_number, MonthlyReportUI::kPresentDays, line.present_days);
        set_item(row_number, MonthlyReportUI::kAbsentDays, line.absent_days);
        set_item(row_number, MonthlyReportUI::kRecordedDays, line.recorded_days);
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
    // The same sums as the workbook's total row.
    const monthly_excel_export::MonthlyRow total = monthly_excel_export::total_row(current_rows);

    ui.report_title->setText(QStringLiteral("گزارش کارکرد پرسنل - ") + month_name + u' ' +
                             QString::number(year));
    ui.personnel_count_label->setText(QStringLiteral("تعداد پرسنل:") + u' ' +
                                      QString::number(rows.size()));
    ui.total_work_label->setText(QStringLiteral("مجموع کارکرد:") + u' ' +
                                 format_minutes(total.total_work_minutes));
    ui.total_overtime_label->setText(QStringLiteral("مجموع اضافه کاری:") + u' ' +
                                     format_minutes(total.total_overtime_minutes));
    add_total_row(total.present_days, total.absent_days, total.recorded_days,
                  total.total_delay_minutes, total.total_early_leave_minutes,
                  total.total_work_minutes, total.total_overtime_minutes, total.leave_days,
                  total.total_leave_minutes, total.mission_days, total.total_night_minutes,
                  total.total_holiday_work_minutes);
    table->clearSelection();
    table->setUpdatesEnabled(true);
}

void MonthlyReportForm::export_excel()
{
    if (current_rows.isEmpty()) {
        dialogs::warning(this, titles::excel_export,
                         QStringLiteral("ابتدا گزارش ماهانه را نمایش دهید."));
        return;
    }
    const QString proposed = QStringLiteral("گزارش_کارکرد_ماهانه_") + current_month_name + u'_' +
                             QString::number(current_year) + QStringLiteral(".xlsx");
    const QString file_path =
        dialogs::get_save_file_name(this, QStringLiteral("ذخیره گزارش Excel"), proposed,
                                    QStringLiteral("Excel Files (*.xlsx)"));
    if (file_path.isEmpty())
        return;

    if (failure::attempt(this, QStringLiteral("ذخیره فایل Excel انجام نشد."), failure::empty_line,
                         [&] {
                             monthly_excel_export::export_monthly_report(
                                 current_rows, current_year, current_month_name, file_path);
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

void MonthlyReportForm::add_total_row(qint64 total_present, qint64 total_absent,
                                      qint64 total_recorded, qint64 total_delay, qint64 total_early,
                                      qint64 total_work, qint64 total_overtime,
                                      qint64 total_leave_days, qint64 total_leave_minutes,
                                      qint64 total_mission_days, qint64 total_night,
                                      qint64 total_holiday_work)
{
    QTableWidget* table = ui.report_table;
    const int row = table->rowCount();
    table->insertRow(row);
    const QList<QVariant> texts{QString(),
                                QStringLiteral("جمع کل"),
                                QString(),
                                total_present,
                                total_absent,
                                total_recorded,
                                format_minutes(total_delay),
                                format_minutes(total_early),
                                format_minutes(total_work),
                                format_minutes(total_overtime),
                                total_leave_days,
                                format_minutes(total_leave_minutes),
                                total_mission_days,
                                format_minutes(total_night),
                                format_minutes(total_holiday_work)};
    QFont font = table->font();
    font.setBold(true);
    font.setPointSize(10);
    for (int column = 0; column < MonthlyReportUI::kColumnCount; ++column) {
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
    auto* item = new QTableWidgetItem(value.toString());
    // The count and minute columns are centred before the cell joins the table: one change
    // of the model per cell rather than two (style_data_row does the same afterwards).
    if (column >= MonthlyReportUI::kPresentDays)
        item->setTextAlignment(Qt::AlignCenter);
    ui.report_table->setItem(row, column, item);
}

namespace monthly_report_form {

monthly_excel_export::MonthlyRow workbook_row(const Row& row)
{
    monthly_excel_export::MonthlyRow line;
    line.personnel_code = row.value("personnel_code");
    line.first_name = row.value("first_name").toString();
    line.last_name = row.value("last_name").toString();
    line.position_name = row.value("position_name").toString();
    line.present_days = row.value("present_days").toLongLong();
    line.absent_days = row.value("absent_days").toLongLong();
    line.recorded_days = row.value("recorded_days").toLongLong();
    line.total_delay_minutes = row.value("total_delay_minutes").toLongLong();
    line.total_early_leave_minutes = row.value("total_early_leave_minutes").toLongLong();
    line.total_work_minutes = row.value("total_work_minutes").toLongLong();
    line.total_overtime_minutes = row.value("total_overtime_minutes").toLongLong();
    line.leave_days = row.value("leave_days").toLongLong();
    line.total_leave_minutes = row.value("total_leave_minutes").toLongLong();
    line.mission_days = row.value("mission_days").toLongLong();
    line.total_night_minutes = row.value("total_night_minutes").toLongLong();
    line.total_holiday_work_minutes = row.value("total_holiday_work_minutes").toLongLong();
    return line;
}

}  // namespace monthly_report_form
