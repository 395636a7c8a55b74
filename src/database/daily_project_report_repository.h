#pragma once

#include "records/project_report_group.h"

#include <QList>
#include <QString>

// The daily project report's own reading of a day's stored work plan: every group with its
// supervisor's record (kept when that record is gone), its members without the supervisor,
// and its work areas, as the records the window shows and hands to the exports.
namespace daily_project_report_repository {

// The groups of the date's plan by group number, or an empty list when the date has no plan.
// All queries run on one connection in one read, so the report is one state of the plan.
// work_description is empty text when none was stored; the four supervisor fields are null
// (nothing, null texts) when the supervisor's personnel record no longer exists. Members whose
// personnel record is gone are left out, and so is the group's own supervisor; members come by
// last name, then first name, and position_name is null without a position. Areas whose
// record is gone are left out; the rest come by area name.
QList<ReportGroup> get_daily_project_report(const QString& report_date);

}  // namespace daily_project_report_repository
