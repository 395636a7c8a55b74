#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

// One person's line of the monthly attendance report: the person, and the counts and sums of
// the person's records over a month.
struct MonthlyRow
{
    // As the store holds it, with its own type: the column is a text, so a code is a text; a
    // number here is written as a number. Null for the total row.
    QVariant personnel_code;
    QString first_name;
    QString last_name;
    QString position_name;  // null when the person has no position
    qint64 present_days = 0;
    qint64 absent_days = 0;    // the days off left out: nobody is absent on them
    qint64 recorded_days = 0;  // every record, whatever its status
    qint64 total_delay_minutes = 0;
    qint64 total_early_leave_minutes = 0;
    qint64 total_work_minutes = 0;
    qint64 total_overtime_minutes = 0;
    qint64 leave_days = 0;                  // records of status leave: whole days of leave
    qint64 total_leave_minutes = 0;         // hourly leave on present days
    qint64 mission_days = 0;                // records of status mission
    qint64 total_night_minutes = 0;         // worked between 22:00 and 06:00
    qint64 total_holiday_work_minutes = 0;  // worked on rest days and official holidays
};

// The monthly report: its rows in the store's order and their total row, summed once here when
// the report is made. The window's total row and the workbook's are both this one.
struct MonthlyReport
{
    QList<MonthlyRow> rows;
    // Every count and minute total summed over the rows, the person's fields left empty.
    MonthlyRow total;

    static MonthlyReport of(QList<MonthlyRow> rows);
};
