#pragma once

#include "records/holiday.h"
#include "ui/official_holidays_ui.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

// The texts of the official holidays window.
namespace official_holidays_form {

// "تخمینی" for a computed lunar date not yet confirmed, "تأیید شده" otherwise.
QString state_text(bool estimated);

// The five texts of a holiday's table line, in column order: the Jalali date YYYY/MM/DD, its
// weekday, the name, the kind and the state.
QStringList table_line(const Holiday& holiday);

}  // namespace official_holidays_form

// The official holidays window: the holidays of one Jalali year (1400 to 1450, this year
// chosen first), every one listed, two on one day both. Holidays are added, edited and deleted
// one at a time through a small dialog; the fixed national ones of the year and the computed
// lunar ones are added in one go, leaving out those already listed. A lunar date is an
// estimate until confirmed ("تأیید تاریخ"); the year's estimated ones can all move a day
// earlier or later at once, as the official calendar announces them. Whether labour day is a
// holiday is remembered between runs. A write refused because its date lies in a closed
// month is shown as a warning; after every write the list is read again. The list is read
// when the window is built: a failure of that first read leaves the constructor, so the
// window never opens.
class OfficialHolidaysForm final : public QMainWindow
{
    Q_OBJECT

public:
    // Where the labour-day choice is remembered: "1" or "0", ticked when never set.
    static const QString labour_day_key;

    explicit OfficialHolidaysForm(QWidget* parent = nullptr);

    // The listed holidays of the chosen year, in table order.
    QList<Holiday> holidays;

    // The Jalali year chosen.
    int selected_year() const;
    // Reads the chosen year's holidays into the table; the selection is cleared.
    void load_holidays();

    // Adds a holiday through the dialog, on today when today lies in the chosen year and on
    // its 1 Farvardin otherwise. A holiday added by hand is not estimated.
    void add_holiday();
    // Edits the date, name and kind of the first selected holiday; its state stays.
    void edit_holiday();
    // Deletes the selected holidays after the user's word (No is the default), one by one:
    // a refusal stops at the first holiday of a closed month.
    void delete_holidays();
    // Clears the estimate of the selected holidays, one by one as delete does.
    void confirm_dates();
    // Adds the year's fixed national holidays (labour day as the check box says) and says how
    // many were added.
    void add_fixed_holidays();
    // Adds the year's computed lunar holidays, estimated, and says how many were added. An
    // occasion already listed within a week of its computed day is left out: it is the same
    // occasion, moved by the user to its official day (an occasion recurs a lunar year later).
    void propose_lunar_holidays();
    // Moves every estimated holiday of the chosen year by days (-1 or 1).
    void shift_estimated_holidays(int days);

private:
    OfficialHolidaysUI ui;
    void connect_widgets();
    void remember_labour_day(bool included);
    // The selected rows of the table, in order.
    QList<int> selected_rows() const;
    // Runs a write of holidays as attempt_dated_write does (a refusal in a closed month as a
    // warning, any other failure as a critical box), then reads the list again whatever
    // happened: a write that stopped half way shows what it did. Returns whether it succeeded.
    bool write(const QString& fixed_text, const std::function<void()>& action);
    // Reads the list again, showing a failure; used after a write and on a change of year.
    void reload();
};
