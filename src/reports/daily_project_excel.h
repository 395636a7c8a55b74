#pragma once

#include "records/project_report_group.h"

#include <QList>
#include <QString>

// The daily project report of one date as an Excel workbook laid out right to left and set
// up for printing on landscape A4: a title row, a header row and one row for every member of
// every group, the group's supervisor, areas and description on its first row only.
namespace daily_project_excel {

// Writes the workbook to file_path; an existing file is replaced only once the new one is
// complete. report_date is written unchanged. Throws xlsx::ExportError on any failure.
void export_daily_project_report(const QList<ReportGroup>& report, const QString& report_date,
                                 const QString& file_path);

}  // namespace daily_project_excel
