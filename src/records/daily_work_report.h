#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

// A stored end-of-day work report of one date. Its texts are as stored: a null column is a null
// QString (the program itself writes empty texts, never nulls).

// One planned group's row of the report: the group's texts as the window showed them when the
// report was saved (with their captions), and what was entered for the group.
struct WorkReportEntry
{
    qint64 id = 0;
    qint64 report_id = 0;
    qint64 work_group_id = 0;
    QString supervisor_name;
    QString members;
    QString areas;
    QString work_description;
    QString status;
    int progress_percent = 0;  // 0 also for a null column
    QString problems;
    QString description;
};

struct DailyWorkReport
{
    qint64 id = 0;
    qint64 work_plan_id = 0;  // the plan the report was first written against
    QDate report_date;
    QString general_description;
    QString created_at;             // the database's timestamp text, as stored
    QList<WorkReportEntry> groups;  // in the order they were saved
};
