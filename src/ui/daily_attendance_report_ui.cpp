/*
 * Lays out the report window from top to bottom: the date with its load button, the table and the
 * close button. Widgets the form needs later are kept in the members; the boxes and layouts are
 * held only by Qt's parent tree under the central widget. No signals are connected and no rows are
 * added here, as the form does both after setup_ui returns.
 */
#include "ui/daily_attendance_report_ui.h"

#include "ui/jalali_date_edit.h"
#include "ui/named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

void DailyAttendanceReportUI::setup_ui(QMainWindow* window)
{
    const QString title = QStringLiteral("گزارش روزانه حضور و غیاب");
    window->setWindowTitle(title);
    window->resize(1400, 700);

    auto* central = named(new QWidget(window), "central_widget");
    auto* layout = new QVBoxLayout(central);

    auto* date_box = named(new QGroupBox(QStringLiteral("انتخاب تاریخ گزارش")), "date_box");
    auto* date_layout = new QHBoxLayout(date_box);
    report_date = named(new JalaliDateEdit(), "report_date");
    date_layout->addWidget(caption_for(new QLabel(QStringLiteral("تاریخ:")), report_date));
    date_layout->addWidget(report_date);
    load_button = named(new QPushButton(QStringLiteral("نمایش گزارش")), "load_button");
    date_layout->addWidget(load_button);
    date_layout->addStretch();
    layout->addWidget(date_box);

    // The report is what the window is for: it is named after the window.
    report_table = captioned(named(new QTableWidget(0, kColumnCount), "report_table"), title);
    // One label per column in enum order, twelve for a kColumnCount of 12; a new column needs its
    // label at the same position.
    report_table->setHorizontalHeaderLabels(
        {QStringLiteral("کد پرسنلی"), QStringLiteral("نام و نام خانوادگی"),
         QStringLiteral("سمت / تخصص"), QStringLiteral("وضعیت"), QStringLiteral("ورود"),
         QStringLiteral("خروج"), QStringLiteral("تأخیر"), QStringLiteral("تعجیل"),
         QStringLiteral("کارکرد"), QStringLiteral("اضافهکاری"), QStringLiteral("روش ثبت"),
         QStringLiteral("توضیحات")});
    report_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Table items are editable by default, so this setting is what keeps the report read only.
    report_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns share the table's width equally, so a long note is cut short in its cell instead
    // of widening the column.
    report_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(report_table);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    close_button = named(new QPushButton(QStringLiteral("بستن")), "close_button");
    buttons->addWidget(close_button);
    layout->addLayout(buttons);

    window->setCentralWidget(central);
}
