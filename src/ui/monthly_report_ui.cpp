/*
 * Lays out the monthly report window in one column: the month choice, a heading with three totals,
 * the table and the bottom buttons. setup_ui makes everything in one pass and stores pointers to
 * the widgets that other code reads, fills or connects. No signal is connected and no report is
 * read here, so the totals start at zero and the table has no rows.
 */
#include "ui/monthly_report_ui.h"

#include "ui/month_choice.h"
#include "ui/named.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A summary box: a group box holding one centred label, whose caption is the box's title.
QGroupBox* summary_box(const QString& title, QLabel* label, const char* name)
{
    auto* box = named(new QGroupBox(title), name);
    auto* box_layout = new QVBoxLayout(box);
    // As the label is a QLabel, set_caption makes the title its accessible name and keeps the
    // figure readable as its description; the box title alone would not name the label.
    captioned(label, title);
    label->setAlignment(Qt::AlignCenter);
    box_layout->addWidget(label);
    return box;
}

}  // namespace

// Must run before a member pointer is used, since they are null until then. A second call would
// build a new set and point the members at it.
void MonthlyReportUI::setup_ui(QMainWindow* window)
{
    window->setWindowTitle(QStringLiteral("گزارش ماهانه کارکرد پرسنل"));
    window->resize(1400, 700);

    auto* central = named(new QWidget(window), "central_widget");
    auto* layout = new QVBoxLayout(central);

    auto* month_box = named(new QGroupBox(QStringLiteral("انتخاب ماه گزارش")), "month_box");
    auto* month_layout = new QHBoxLayout(month_box);
    year_combo = named(new QComboBox(), "year_combo");
    // caption_for needs the field to exist already, so the combo is made before the label that
    // stands in front of it. The label "سال:" gives the combo the name "سال".
    month_layout->addWidget(caption_for(new QLabel(QStringLiteral("سال:")), year_combo));
    year_combo->setMinimumWidth(100);
    month_choice::fill_years(year_combo);
    month_layout->addWidget(year_combo);
    month_combo = named(new QComboBox(), "month_combo");
    month_layout->addWidget(caption_for(new QLabel(QStringLiteral("ماه:")), month_combo));
    month_combo->setMinimumWidth(100);
    month_choice::fill_months(month_combo);
    month_layout->addWidget(month_combo);
    load_button = named(new QPushButton(QStringLiteral("نمایش گزارش")), "load_button");
    month_layout->addWidget(load_button);
    month_layout->addStretch();
    layout->addWidget(month_box);

    auto* summary_frame = named(new QFrame(), "summary_frame");
    auto* summary_layout = new QVBoxLayout(summary_frame);
    const QString report_caption = QStringLiteral("گزارش کارکرد پرسنل");
    report_title = named(new QLabel(report_caption), "report_title");
    report_title->setAlignment(Qt::AlignCenter);
    // The font is copied, changed and set back, so the label keeps its family and other traits.
    QFont title_font = report_title->font();
    title_font.setBold(true);
    title_font.setPointSize(16);
    report_title->setFont(title_font);
    summary_layout->addWidget(report_title);

    auto* boxes = new QHBoxLayout();
    personnel_count_label = named(new QLabel(QStringLiteral("0 نفر")), "personnel_count_label");
    total_work_label = named(new QLabel(QStringLiteral("00:00")), "total_work_label");
    total_overtime_label = named(new QLabel(QStringLiteral("00:00")), "total_overtime_label");
    boxes->addWidget(
        summary_box(QStringLiteral("تعداد پرسنل"), personnel_count_label, "personnel_count_box"));
    boxes->addWidget(
        summary_box(QStringLiteral("مجموع کارکرد"), total_work_label, "total_work_box"));
    boxes->addWidget(summary_box(QStringLiteral("مجموع اضافه کاری"), total_overtime_label,
                                 "total_overtime_box"));
    // The three boxes have no parent until this call puts their row into the layout of
    // summary_frame, which then owns them.
    summary_layout->addLayout(boxes);
    layout->addWidget(summary_frame);

    // Named after the heading above it (which gains the month once a report is shown).
    report_table =
        captioned(named(new QTableWidget(0, kColumnCount), "report_table"), report_caption);
    // The texts stand in the order of the Column enum, one for each of its 15 columns: the ninth,
    // "مجموع کارکرد", is kWork = 8. Moving one means moving the other.
    report_table->setHorizontalHeaderLabels(
        {QStringLiteral("کد پرسنلی"), QStringLiteral("نام و نام خانوادگی"),
         QStringLiteral("سمت / تخصص"), QStringLiteral("روزهای حضور"), QStringLiteral("روزهای غیبت"),
         QStringLiteral("روزهای ثبت شده"), QStringLiteral("مجموع تأخیر"),
         QStringLiteral("مجموع تعجیل"), QStringLiteral("مجموع کارکرد"),
         QStringLiteral("مجموع اضافهکاری"), QStringLiteral("روزهای مرخصی"),
         QStringLiteral("مرخصی ساعتی"), QStringLiteral("روزهای مأموریت"),
         QStringLiteral("مجموع شب‌کاری"), QStringLiteral("کار در روز تعطیل")});
    report_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    report_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Stretch shares the width among the columns, so the user cannot drag them wider.
    report_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(report_table);

    auto* buttons = new QHBoxLayout();
    excel_button = named(new QPushButton(QStringLiteral("خروجی Excel")), "excel_button");
    excel_button->setMinimumWidth(130);
    buttons->addWidget(excel_button);
    buttons->addStretch();
    close_button = named(new QPushButton(QStringLiteral("بستن")), "close_button");
    close_button->setMinimumWidth(100);
    buttons->addWidget(close_button);
    layout->addLayout(buttons);

    window->setCentralWidget(central);
}
