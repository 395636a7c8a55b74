#pragma once

#include "records/plan_group.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

// The stored plan of one date: its row alone, as the date's plan is looked up by.
struct WorkPlan
{
    qint64 id = 0;
    QDate plan_date;
    QString created_at;  // the database's timestamp text, as stored
};

// A date's plan whole: the plan and its groups by number, each with its members and areas.
struct FullWorkPlan
{
    WorkPlan plan;
    QList<PlanGroup> groups;
};
