/*
 * Builds the widgets of the working-hours window and leaves their values to the form. setup_ui
 * stacks the groups from top to bottom, keeps pointers to the widgets the form reads or sets, and
 * installs the finished page as the central widget. The helpers create widgets without a parent;
 * adding them to a layout hands them to Qt's parent ownership. Until setup_ui has run the member
 * pointers are null, so it has to be called before they are used.
 */
#include "ui/work_settings_ui.h"

#include "calculations/work_calendar.h"
#include "ui/named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The caller must place the returned editor in a layout, because it has no parent yet. fromLatin1
// copies the name, so a temporary buffer may be passed.
QTimeEdit* time_editor(const char* name)
{
    auto* editor = new QTimeEdit();
    editor->setObjectName(QString::fromLatin1(name));
    editor->setDisplayFormat(QStringLiteral("HH:mm"));
    return editor;
}

QCheckBox* check_box(const QString& text, const char* name)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The week: a row per weekday with its working-day tick, its hours, its night-shift tick and
// its break, under a row of headers.
QGroupBox* week_box(std::array<WorkSettingsUI::WeekdayEditors, 7>& weekdays)
{
    // Constructing the grid with the box installs it as the box's layout, so the widgets added
    // below become children of the box.
    auto* box = new QGroupBox(QStringLiteral("ساعت کاری روزهای هفته"));
    auto* grid = new QGridLayout(box);
    // The order here must match the column numbers given to addWidget below, 0 for the day to 7
    // for the end of the break.
    const QStringList headers{QStringLiteral("روز"),
                              QStringLiteral("روز کاری"),
                              QStringLiteral("شروع کار"),
                              QStringLiteral("پایان کار"),
                              QStringLiteral("شب‌کاری"),
                              QStringLiteral("استراحت"),
                              QStringLiteral("شروع استراحت"),
                              QStringLiteral("پایان استراحت")};
    for (int column = 0; column < headers.size(); ++column) {
        auto* header = new QLabel(headers[column]);
        QFont font = header->font();
        font.setBold(true);
        header->setFont(font);
        grid->addWidget(header, 0, column, Qt::AlignCenter);
    }
    for (int weekday = 0; weekday < 7; ++weekday) {
        // A reference into the caller's array, so the pointers stored below are the ones the form
        // later reaches through ui.weekdays.
        WorkSettingsUI::WeekdayEditors& row = weekdays[static_cast<std::size_t>(weekday)];
        const QString day = work_calendar::weekday_label(weekday);
        // Makes the object names distinct between rows: the start editor of weekday 3 is
        // weekday_start_3.
        const QByteArray suffix = '_' + QByteArray::number(weekday);
        const auto editor = [&](const char* name) {
            // The joined byte array lives until the end of this statement, long enough for
            // time_editor to copy it.
            return time_editor((QByteArray(name) + suffix).constData());
        };
        // The box has no visible text because the column header describes it; the accessible name
        // joins that description with the day so that assistive tools can tell the ticks apart.
        const auto tick = [&](const char* name, const QString& what) {
            QCheckBox* ticked = check_box(QString(), (QByteArray(name) + suffix).constData());
            ticked->setAccessibleName(what + QStringLiteral(" ") + day);
            return ticked;
        };
        row.working = tick("weekday_working", QStringLiteral("روز کاری"));
        row.start = editor("weekday_start");
        row.end = editor("weekday_end");
        row.night = tick("weekday_night", QStringLiteral("شب‌کاری"));
        row.rest_break = tick("weekday_break", QStringLiteral("استراحت"));
        row.break_start = editor("weekday_break_start");
        row.break_end = editor("weekday_break_end");
        row.start->setAccessibleName(QStringLiteral("شروع کار ") + day);
        row.end->setAccessibleName(QStringLiteral("پایان کار ") + day);
        row.break_start->setAccessibleName(QStringLiteral("شروع استراحت ") + day);
        row.break_end->setAccessibleName(QStringLiteral("پایان استراحت ") + day);
        const int line = weekday + 1;
        grid->addWidget(new QLabel(day), line, 0);
        grid->addWidget(row.working, line, 1, Qt::AlignCenter);
        grid->addWidget(row.start, line, 2);
        grid->addWidget(row.end, line, 3);
        grid->addWidget(row.night, line, 4, Qt::AlignCenter);
        grid->addWidget(row.rest_break, line, 5, Qt::AlignCenter);
        grid->addWidget(row.break_start, line, 6);
        grid->addWidget(row.break_end, line, 7);
    }
    return box;
}

// The label and editor have no parent until addLayout attaches the row; the given layout must
// already belong to a group box for them to become its children.
void add_row(QVBoxLayout* layout, const QString& label, QTimeEdit* editor)
{
    auto* row = new QHBoxLayout();
    row->addWidget(caption_for(new QLabel(label), editor));
    row->addWidget(editor);
    layout->addLayout(row);
}

}  // namespace

void WorkSettingsUI::setup_ui(QMainWindow* window)
{
    window->setWindowTitle(QStringLiteral("تنظیمات ساعت کاری"));
    // Wide and tall enough for the week under the general hours.
    window->resize(820, 820);

    auto* central = new QWidget(window);
    auto* layout = new QVBoxLayout(central);

    auto* hours = new QGroupBox(QStringLiteral("ساعت کاری"));
    auto* hours_layout = new QVBoxLayout(hours);
    work_start = time_editor("work_start");
    work_end = time_editor("work_end");
    add_row(hours_layout, QStringLiteral("شروع کار:"), work_start);
    add_row(hours_layout, QStringLiteral("پایان کار:"), work_end);
    layout->addWidget(hours);

    auto* rest = new QGroupBox(QStringLiteral("زمان استراحت"));
    auto* rest_layout = new QVBoxLayout(rest);
    break_enabled = check_box(QStringLiteral("استراحت فعال است"), "break_enabled");
    rest_layout->addWidget(break_enabled);
    break_start = time_editor("break_start");
    break_end = time_editor("break_end");
    add_row(rest_layout, QStringLiteral("شروع استراحت:"), break_start);
    add_row(rest_layout, QStringLiteral("پایان استراحت:"), break_end);
    layout->addWidget(rest);
    // Fills the weekdays member by reference while building the group, so the row editors exist
    // once this returns.
    layout->addWidget(week_box(weekdays));

    auto* calculations = new QGroupBox(QStringLiteral("محاسبات حضور و غیاب"));
    auto* calculations_layout = new QVBoxLayout(calculations);
    calculate_delay = check_box(QStringLiteral("محاسبه تأخیر ورود"), "calculate_delay");
    calculate_early_leave = check_box(QStringLiteral("محاسبه تعجیل خروج"), "calculate_early_leave");
    calculations_layout->addWidget(calculate_delay);
    calculations_layout->addWidget(calculate_early_leave);
    layout->addWidget(calculations);

    auto* leave = new QGroupBox(QStringLiteral("مرخصی سالانه"));
    auto* leave_layout = new QVBoxLayout(leave);
    annual_leave_days = new QSpinBox();
    annual_leave_days->setObjectName(QStringLiteral("annual_leave_days"));
    // QSpinBox clamps to its range: a stored value above 365 would show as 365.
    annual_leave_days->setRange(0, 365);
    annual_leave_days->setSuffix(QStringLiteral(" روز"));
    leave_day_minutes = new QSpinBox();
    leave_day_minutes->setObjectName(QStringLiteral("leave_day_minutes"));
    // The lower bound of 1 keeps the length of a leave day from being zero; 1440 minutes are 24
    // hours. The suffix set below is display text, and value() still returns the bare number.
    leave_day_minutes->setRange(1, 1440);
    leave_day_minutes->setSuffix(QStringLiteral(" دقیقه"));
    // add_row takes a QTimeEdit, so the two spin boxes get their caption rows here. The pairs are
    // copied, but the copied pointers still refer to the member widgets.
    for (auto [label, box] : {std::pair{QStringLiteral("مرخصی در هر سال:"), annual_leave_days},
                              std::pair{QStringLiteral("طول یک روز مرخصی:"), leave_day_minutes}}) {
        auto* row = new QHBoxLayout();
        row->addWidget(caption_for(new QLabel(label), box));
        row->addWidget(box);
        leave_layout->addLayout(row);
    }
    layout->addWidget(leave);

    save_button = new QPushButton(QStringLiteral("ذخیره تنظیمات"));
    save_button->setObjectName(QStringLiteral("save_button"));
    layout->addWidget(save_button);
    // Takes up spare height below the button, so the groups stay together at the top when the
    // window is enlarged.
    layout->addStretch();

    window->setCentralWidget(central);
}
