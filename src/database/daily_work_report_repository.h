#pragma once

#include "records/daily_work_report.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace connection {
class Connection;
}

// The end-of-day work report of a date: one header row in daily_work_reports (the date, the
// plan it was first written against, the general description of the day) and one row per
// planned group in daily_work_report_groups (a text snapshot of the group as shown, and the
// status, progress, problems and remarks entered for it). Dates are stored dates YYYY-MM-DD.
//
// Nothing here looks for an existing report before inserting: the window decides between save
// and update by reading the date's report first. Values are written exactly as given; an empty
// text stays an empty text and 0 stays 0, never null.
namespace daily_work_report_repository {

// One group's part of a report as the window hands it over, column by column.
struct GroupRecord
{
    qint64 work_group_id = 0;
    QString supervisor_name;
    QString members;
    QString areas;
    QString work_description;
    QString status;
    int progress_percent = 0;
    QString problems;
    QString description;
};

// The date's report with its group rows, read in one transaction, or nothing. The date's plan
// is looked up by work_plan_repository::get_work_plan_by_date.
std::optional<DailyWorkReport> get_daily_report(const QString& report_date);

// Writes a new header and its group rows in list order, all or nothing. Returns the header id.
// With expected_plan_id, nothing is written (DatabaseError) unless that is still the id of the
// date's stored plan: panels built from a plan replaced meanwhile would report on groups that
// no longer exist.
qint64 save_full_daily_report(qint64 work_plan_id, const QString& report_date,
                              const QString& general_description, const QList<GroupRecord>& groups,
                              std::optional<qint64> expected_plan_id = std::nullopt);

// Replaces the general description and every group row of the report, all or nothing; the
// header keeps its id, plan id, date and creation time. An unknown id changes nothing. With
// expected_plan_id, nothing is written unless that is still the id of the stored plan of the
// report's date.
void update_full_daily_report(qint64 report_id, const QString& general_description,
                              const QList<GroupRecord>& groups,
                              std::optional<qint64> expected_plan_id = std::nullopt);

// Deletes the report's group rows and then the report, all or nothing. An unknown id
// deletes nothing and succeeds.
void delete_daily_report(qint64 report_id);

// The text of the failure when a report is written against a plan that is no longer the
// date's stored plan.
extern const QString plan_changed_text;

// For the work plan store, inside its transaction on c.
//
// A row of the date's report that stands for a group of a plan, with the group's number.
struct ReportedGroup
{
    qint64 row_id = 0;
    int group_number = 0;
};
// The date's report rows of the plan's groups, by group number. Read before the plan's groups
// are deleted: the number comes from the group row.
QList<ReportedGroup> reported_groups(connection::Connection& c, const QString& report_date,
                                     qint64 work_plan_id);
// The numbers of those rows' groups, ascending, each once.
QList<int> numbers_of(const QList<ReportedGroup>& rows);
// The date's report follows a plan that replaced the one the rows were read from: each row
// moves to the new group of its number (new_groups: number -> new group id), and the report's
// work_plan_id becomes new_plan_id. The rows whose number has no new group are deleted when
// the number is in drop; otherwise the call throws DatabaseError and the caller's transaction
// rolls back, so nothing a crew reported is lost without the user's word. Without a new plan
// (the plan deleted), every row is dropped and the header keeps its plan id.
void follow_plan(connection::Connection& c, const QString& report_date,
                 const QList<ReportedGroup>& rows, std::optional<qint64> new_plan_id,
                 const QHash<int, qint64>& new_groups, const QList<int>& drop);

}  // namespace daily_work_report_repository
