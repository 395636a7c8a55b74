#pragma once

#include "database/row.h"

#include <QList>
#include <QString>

// The daily project report's own reading of a day's stored work plan: every group with its
// supervisor's record (kept when that record is gone), its members without the supervisor,
// and its work areas. The window turns these rows into the report it shows and exports.
namespace daily_project_report_repository {

// One group of the report, as database rows.
struct ReportGroupRows
{
    // group_id, group_number, work_description (empty text when none was stored),
    // supervisor_id, supervisor_code, supervisor_first_name, supervisor_last_name; the four
    // supervisor columns are null when the supervisor's personnel record no longer exists.
    Row group;
    // work_group_id, id (personnel id), personnel_code, first_name, last_name, position_name
    // (null without a position); members whose personnel record is gone are left out, and so
    // is the group's own supervisor. By last name, then first name.
    Rows members;
    // work_group_id, id (work-area id), area_name; areas whose record is gone are left out.
    // By area name.
    Rows areas;
};

// The groups of the date's plan by group number, or an empty list when the date has no plan.
// All queries run on one connection in one read, so the report is one state of the plan.
QList<ReportGroupRows> get_daily_project_report(const QString& report_date);

}  // namespace daily_project_report_repository
