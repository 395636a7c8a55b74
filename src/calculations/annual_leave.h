#pragma once

#include <QString>

// Paid annual leave: a yearly entitlement in days, against which whole days of leave and
// minutes of hourly leave are counted, a leave day being a set number of minutes.
namespace annual_leave {

struct LeaveSettings
{
    int days_per_year = 26;
    int day_minutes = 440;  // 7 h 20 min: 44 hours a week over six days

    bool operator==(const LeaveSettings& other) const
    {
        return days_per_year == other.days_per_year && day_minutes == other.day_minutes;
    }
};

// What is left of a year's entitlement, in minutes: entitlement − leave days − hourly leave,
// each day counted as settings.day_minutes. Negative when more leave was taken than allowed;
// never clamped.
qint64 balance_minutes(const LeaveSettings& settings, qint64 leave_days, qint64 leave_minutes);

// A count of leave minutes as days of day_minutes and the rest as hours and minutes:
// 5 720 minutes of 440-minute days is "13 روز و 0:00", 5 480 is "12 روز و 3:20". A negative
// count reads with a minus sign before the days ("-1 روز و 0:30"). A day length below 1
// counts everything as hours.
QString days_and_hours(qint64 minutes, int day_minutes);

// Minutes as hours, a colon and two-digit minutes, hours unpadded: 90 is "1:30", 0 is "0:00".
QString hours_text(qint64 minutes);

}  // namespace annual_leave
