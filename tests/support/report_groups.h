#pragma once

#include "records/project_report_group.h"

#include <QList>
#include <QString>
#include <QStringList>

// Groups of the daily project report made up in tests, without a database.

ReportGroupMember sample_member(const QString& first_name, const QString& last_name,
                                const QString& position = QString());

// Group number `number` (also its id); a supervisor (id number x 100) unless first_name is
// null; one area record per name.
ReportGroup sample_group(int number, const QString& first_name, const QString& last_name,
                         const QString& description, const QStringList& areas,
                         const QList<ReportGroupMember>& members);
