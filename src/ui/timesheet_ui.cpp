/*
 * Builds the widget tree of the monthly timesheet window and leaves it showing placeholders. One
 * pass from top to bottom adds the choice of person and month, the heading, the row of totals, the
 * day table and the buttons to a vertical layout, while small helpers make the repeated labels,
 * boxes and buttons. Widgets needed later are kept in the pointers of TimesheetUI, which are null
 * until setup_ui has run, so nothing may use them before that. No signal is connected and no
 * stored record is read here.
 */
#include "ui/timesheet_ui.h"

#include "records/timesheet_record.h"
#include "ui/month_choice.h"
#include "ui/named.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The label has no parent yet. It gets one when it is put into a layout that belongs to a widget,
// so a caller has to add it to one or it leaks.
QLabel* centred_label(const QString& text, const char* name)
{
    auto* label = named(new QLabel(text), name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A group box holding one centred label that reads "-" until a person is loaded; the box's
// title is the label's caption.
QGroupBox* heading_box(const QString& title, QLabel*& label, const char* name)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    // label is a reference to the caller's pointer, so this assignment also fills the member
    // passed in, such as personnel_name_label, and later text changes go straight through that
    // member.
    label = captioned(centred_label(QStringLiteral("-"), name), title);
    layout->addWidget(label);
    return box;
}

QPushButton* button(const QString& text, int minimum_width, const char* name)
{
    auto* push_button = named(new QPushButton(text), name);
    push_button->setMinimumWidth(minimum_width);
    return push_button;
}

}  // namespace

QGroupBox* TimesheetUI::create_summary_label(const QString& title, QLabel*& label, const char* name)
{
    // Inside the summary box, the box would otherwise be named after the summary's title.
    auto* box = captioned(new QGroupBox(title), title);
    auto* layout = new QVBoxLayout(box);
    label = captioned(centred_label(QStringLiteral("00:00"), name), title);
    // Changing a copy of the label's own font keeps its family and other settings; only size and
    // weight differ once it is set back.
    QFont font = label->font();
    font.setPointSize(11);
    font.setBold(true);
    label->setFont(font);
    layout->addWidget(label);
    return box;
}

void TimesheetUI::setup_ui(QMainWindow* window)
{
    const QString title = QStringLiteral("تایمشیت ماهانه پرسنل");
    window->setWindowTitle(title);
    window->resize(1450, 750);

    auto* central = named(new QWidget(window), "central_widget");
    auto* layout = new QVBoxLayout(central);

    auto* choice_box =
        named(new QGroupBox(QStringLiteral("انتخاب پرسنل و ماه گزارش")), "choice_box");
    auto* choice_row = new QHBoxLayout(choice_box);
    // The combo box is made before its label because caption_for takes both, yet the label is
    // added first so that it stands ahead of the box in the row. No entries are added here, unlike
    // for the year and month.
    personnel_combo = named(new QComboBox(), "personnel_combo");
    choice_row->addWidget(caption_for(new QLabel(QStringLiteral("پرسنل:")), personnel_combo));
    personnel_combo->setMinimumWidth(250);
    choice_row->addWidget(personnel_combo);
    year_combo = named(new QComboBox(), "year_combo");
    choice_row->addWidget(caption_for(new QLabel(QStringLiteral("سال:")), year_combo));
    year_combo->setMinimumWidth(100);
    month_choice::fill_years(year_combo);
    choice_row->addWidget(year_combo);
    month_combo = named(new QComboBox(), "month_combo");
    choice_row->addWidget(caption_for(new QLabel(QStringLiteral("ماه:")), month_combo));
    month_combo->setMinimumWidth(110);
    month_choice::fill_months(month_combo);
    choice_row->addWidget(month_combo);
    load_button = button(QStringLiteral("نمایش تایمشیت"), 130, "load_button");
    choice_row->addWidget(load_button);
    choice_row->addStretch();
    layout->addWidget(choice_box);

    auto* heading = named(new QFrame(), "heading_frame");
    auto* heading_layout = new QVBoxLayout(heading);
    report_title = centred_label(title, "report_title");
    QFont title_font = report_title->font();
    title_font.setPointSize(16);
    title_font.setBold(true);
    report_title->setFont(title_font);
    heading_layout->addWidget(report_title);
    auto* person_row = new QHBoxLayout();
    person_row->addWidget(
        heading_box(QStringLiteral("نام پرسنل"), personnel_name_label, "personnel_name_label"));
    person_row->addWidget(
        heading_box(QStringLiteral("سمت / تخصص"), position_label, "position_label"));
    person_row->addWidget(
        heading_box(QStringLiteral("کد پرسنلی"), personnel_code_label, "personnel_code_label"));
    // person_row was built without a widget, so its boxes get their parent only now, when the row
    // joins the layout of heading.
    heading_layout->addLayout(person_row);
    layout->addWidget(heading);

    auto* summary_box = named(new QGroupBox(QStringLiteral("خلاصه کارکرد ماه")), "summary_box");
    auto* summary_row = new QHBoxLayout(summary_box);
    // The order of these calls is the order of the boxes in the row. Day counts start with the
    // same 00:00 placeholder as the hour totals.
    summary_row->addWidget(create_summary_label(QStringLiteral("روزهای حضور"), present_days_label,
                                                "present_days_label"));
    summary_row->addWidget(create_summary_label(QStringLiteral("روزهای غیبت"), absent_days_label,
                                                "absent_days_label"));
    summary_row->addWidget(
        create_summary_label(QStringLiteral("روزهای مرخصی"), leave_days_label, "leave_days_label"));
    summary_row->addWidget(
        create_summary_label(QStringLiteral("مجموع کارکرد"), total_work_label, "total_work_label"));
    summary_row->addWidget(create_summary_label(QStringLiteral("مجموع تأخیر"), total_delay_label,
                                                "total_delay_label"));
    summary_row->addWidget(create_summary_label(QStringLiteral("مجموع تعجیل"), total_early_label,
                                                "total_early_label"));
    summary_row->addWidget(create_summary_label(QStringLiteral("مجموع اضافهکاری"),
                                                total_overtime_label, "total_overtime_label"));
    summary_row->addWidget(create_summary_label(QStringLiteral("مجموع شب‌کاری"),
                                                total_night_label, "total_night_label"));
    summary_row->addWidget(create_summary_label(
        QStringLiteral("کار در روز تعطیل"), total_holiday_work_label, "total_holiday_work_label"));
    summary_row->addWidget(create_summary_label(QStringLiteral("روزهای مأموریت"),
                                                mission_days_label, "mission_days_label"));
    summary_row->addWidget(create_summary_label(QStringLiteral("مانده مرخصی سال"),
                                                leave_balance_label, "leave_balance_label"));
    layout->addWidget(summary_box);

    // Named after the heading above it.
    report_table = captioned(named(new QTableWidget(0, kColumnCount), "report_table"), title);
    // Headers are matched by position, so their order must follow Column: the text at index 3
    // stands over kStatus. With 13 texts for the 14 columns, the last would show its default
    // number, 14.
    report_table->setHorizontalHeaderLabels(timesheet_record::column_headers());
    // Typing into cells is off, so the user cannot make the table differ from what the code put
    // there; setting items from code still works.
    report_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    report_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(report_table);

    auto* button_row = new QHBoxLayout();
    print_button = button(QStringLiteral("چاپ"), 110, "print_button");
    pdf_button = button(QStringLiteral("خروجی PDF"), 110, "pdf_button");
    excel_button = button(QStringLiteral("خروجی Excel"), 110, "excel_button");
    close_button = button(QStringLiteral("بستن"), 100, "close_button");
    button_row->addWidget(print_button);
    button_row->addWidget(pdf_button);
    button_row->addWidget(excel_button);
    button_row->addStretch();
    button_row->addWidget(close_button);
    layout->addLayout(button_row);

    // The window owns central, and through it the widgets built above. Running setup_ui again
    // would delete this tree and point the members at new widgets.
    window->setCentralWidget(central);
}
