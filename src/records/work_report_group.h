#pragma once

#include <QString>

// One group of the daily work report as exported: the planned group's number and texts as the
// window shows them (without captions), and the status, progress, problems and remarks entered
// for it. A group built without some value keeps the empty text (progress 0).
struct WorkReportGroup
{
    int group_number = 0;
    QString supervisor;  // first and last name, "(position)" after them when there is one
    QString members;     // member texts joined by "، "
    QString areas;       // area names joined by "، "
    QString work;        // the plan's work description
    QString status;
    int progress = 0;  // percent, 0 to 100
    QString problems;
    QString description;
};
