#pragma once

#include "database/row.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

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

// A stored report: the header row (id, work_plan_id, report_date, general_description,
// created_at) and its group rows (id, report_id, work_group_id, supervisor_name, members,
// areas, work_description, status, progress_percent, problems, description) in the order
// they were saved.
struct DailyReport
{
    Row report;
    Rows groups;
};

// The plan row of the date (id, plan_date, created_at), or nothing.
OptionalRow get_work_plan_by_date(const QString& plan_date);

// The date's report with its group rows, read in one transaction, or nothing.
std::optional<DailyReport> get_daily_report(const QString& report_date);

// Writes a new header and its group rows in list order, all or nothing. Returns the header id.
qint64 save_full_daily_report(qint64 work_plan_id, const QString& report_date,
                              const QString& general_description,
                              const QList<GroupRecord>& groups);

// Replaces the general description and every group row of the report, all or nothing; the
// header keeps its id, plan id, date and creation time. An unknown id changes nothing.
void update_full_daily_report(qint64 report_id, const QString& general_description,
                              const QList<GroupRecord>& groups);

// Deletes the report's group rows and then the report, all or nothing. An unknown id
// deletes nothing and succeeds.
void delete_daily_report(qint64 report_id);

} // namespace daily_work_report_repository
