#pragma once

#include "calculations/jalali_date.h"
#include "calculations/work_calendar.h"
#include "records/attendance_record.h"
#include "ui/attendance_ui.h"

#include <QMainWindow>

#include <optional>

class QTableWidgetItem;
class StatusDelegate;
class TimeDelegate;

// The daily attendance sheet: one row per active person for the chosen date. Ticking a person
// fills the working hours into empty time cells; every change of presence or time recomputes
// the row's minutes; saving writes the whole day at once. Besides present (the tick) a row can
// be absent, on leave for the day or on a mission, chosen in its status cell or with the keys
// 1 to 4 on the selected rows; a present row may carry minutes of approved hourly leave.
class AttendanceForm final : public QMainWindow
{
    Q_OBJECT

public:
    explicit AttendanceForm(QWidget* parent = nullptr);

    TimeDelegate* time_delegate = nullptr;
    StatusDelegate* status_delegate = nullptr;
    // While set, item changes are the window's own filling and are not handled.
    bool loading_table = false;
    // The day whose rows the table shows; the date field is put back on it whenever another
    // day is not loaded, so a save never writes one day's rows under another date.
    JalaliDate shown_date;
    // Set by every change the user makes to the table; cleared when a day is loaded.
    bool day_changed = false;

    void set_today();
    QString get_selected_date() const;
    // Loads the day of the date field; returns false (after showing why) when that failed.
    bool load_attendance();
    // A date picked in the field: the day is loaded, after asking when the shown day has
    // changes not yet saved.
    void date_picked();
    void fill_personnel_row(int row, const AttendanceRecord& record);
    void attendance_item_changed(QTableWidgetItem* item);
    void calculate_row(int row);
    void clear_calculated_values(int row);
    void save_daily_attendance();
    bool validate_times(int row);
    // The row's status code: present, absent, leave or mission. A row whose stored status is
    // none of them (or that has none) counts by its tick, as present or absent.
    QString status_of(int row) const;
    // Sets the status of a row as the user would choose it; codes other than the four are
    // refused with a warning and change nothing.
    void set_status(int row, const QString& code);
    // Sets the status of every selected row.
    void set_selected_status(const QString& code);
    // The row's hourly leave in minutes, 0 when the cell is empty or unreadable.
    int leave_minutes(int row) const;
    // The row's night-shift tick.
    bool is_night_shift(int row) const;
    // Whether the row takes a check-out earlier than its check-in as the next morning's: a
    // night shift, or a weekday whose hours cross midnight.
    bool runs_overnight(int row);
    // Shows the recorded changes of the current row's record for the shown day, newest first;
    // a row without any says so.
    void show_history();

    void set_readonly_item(int row, int column, const QString& text);
    void set_editable_item(int row, int column, const QString& text);
    void set_cell(int row, int column, const QString& text);
    QString get_value(int row, int column) const;
    int get_int_value(int row, int column) const;

private:
    AttendanceUI ui;
    // Completes, checks and writes the day shown; false (after a warning) when a row or the
    // missing working hours stopped it. A failed write throws.
    bool write_day();
    void show_in_field(const JalaliDate& date);
    enum class TimeCheck { Passed, BadFormat, OutBeforeIn };
    static TimeCheck check_times(const QString& check_in, const QString& check_out,
                                 bool overnight = false);
    bool warn_about(TimeCheck check);
    enum class LeaveCheck { Passed, BadFormat, NotPresent, LongerThanDay, LongerThanStay };
    // What the calendar says of the day shown: the hours of its weekday (nothing while no
    // working hours are stored), its kind and the names of its holidays.
    struct DayContext
    {
        std::optional<work_calendar::WorkDay> hours;
        work_calendar::DayKind kind = work_calendar::DayKind::working;
        QString holiday_names;
    };
    LeaveCheck check_leave(int row, const QString& check_in, const QString& check_out,
                           const DayContext& day);
    bool warn_about(LeaveCheck check);
    void handle_status_change(QTableWidgetItem* item);
    void show_status(int row, const QString& code);
    // The code the status cell holds, as loaded or chosen (may be empty or unknown).
    QString table_status(int row) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void handle_item_change(QTableWidgetItem* item);
    void handle_night_change(QTableWidgetItem* item);
    bool is_present(int row) const;
    // The row's results into its cells.
    void show_result(int row, int delay, int early_leave, int work, int overtime, int holiday_work,
                     int night);
    static DayContext read_day(const JalaliDate& date);
    void show_day_kind(const JalaliDate& date, const DayContext& day);

    // The day's calendar, read once per user action (a tick, an edit, a save) rather than once
    // per cell that the action touches.
    class ActionScope;
    DayContext day_context();
    int action_depth_ = 0;
    std::optional<DayContext> action_day_;
};
