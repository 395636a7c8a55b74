#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// The monthly timesheet of one person as its window shows it, in the window's own texts, handed
// to the Excel and PDF exports.

// The texts of the eleven total labels under the keys present, absent, leave, work, delay,
// early, overtime, night (the night minutes), holiday_work (the minutes worked on days off),
// mission (the days of mission) and balance (what is left of the year's annual leave, as days
// and hours). A key may be missing.
using TimesheetSummary = QMap<QString, QString>;

// One list of the fourteen cell texts per table line, in the table's column order.
using TimesheetRows = QList<QStringList>;

namespace timesheet_record {

// The summary keys in the order of the totals: present, absent, leave, work, delay, early,
// overtime, night, holiday_work, mission, balance.
const QStringList& summary_keys();

// The headers of the eleven totals in the exports, in the order of the keys.
const QStringList& total_headers();

// The headers of the fourteen columns of the day table, date first.
const QStringList& column_headers();

// A summary value as the exports write it: the text under the key; for a missing key the
// number 0 for the four day counts (present, absent, leave, mission), the empty text for the
// balance and the text "00:00" for the six sums.
QVariant summary_value(const TimesheetSummary& summary, const QString& key);

}  // namespace timesheet_record
