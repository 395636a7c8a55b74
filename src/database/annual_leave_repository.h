#pragma once

#include "database/connection.h"
#include "database/work_settings_repository.h"
#include "records/annual_leave_row.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The leave taken against the paid annual leave: whole days recorded as leave and minutes of
// hourly leave on present days, over a range of stored dates (a Jalali year, from its first
// day included up to the next year's first day excluded).
namespace annual_leave_repository {

// One row per active person, by family name then first name. A person without leave in the
// range has zeros.
QList<AnnualLeaveRow> get_annual_leave(const QString& start_date, const QString& end_date);

// The year's report: the rows of get_annual_leave and the entitlement in force they are counted
// against, read in one transaction so that both come from one state of the database.
struct AnnualLeaveReport
{
    QList<AnnualLeaveRow> rows;
    // 26 days of 440 minutes while no working hours are stored (or a value is stored as null).
    work_settings_repository::LeaveEntitlement entitlement;
};
AnnualLeaveReport get_annual_leave_report(const QString& start_date, const QString& end_date);

struct LeaveTaken
{
    qint64 leave_days = 0;
    qint64 leave_minutes = 0;
};

// One person's leave over the range (the person's active flag is not consulted).
LeaveTaken get_person_leave(qint64 personnel_id, const QString& start_date,
                            const QString& end_date);
// The same on a connection the caller holds, for a reader that reads more in one transaction.
LeaveTaken get_person_leave(Connection& connection, qint64 personnel_id, const QString& start_date,
                            const QString& end_date);

}  // namespace annual_leave_repository
