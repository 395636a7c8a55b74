#pragma once

#include "records/work_report_group.h"

#include <QList>
#include <QString>

// The daily work report of one date as an Excel workbook with one right-to-left sheet: the
// title, the date and the general description, then one row per group with its people, areas,
// work, status, progress, and its problems and remarks in one two-line cell.
namespace daily_work_report_excel {

// Writes the workbook to file_path, replacing an existing file only once it is complete. The
// date is written as text, exactly as received. Throws xlsx::ExportError on any failure.
void export_daily_work_report_excel(const QString& file_path, const QString& title,
                                    const QString& report_date, const QString& general_description,
                                    const QList<WorkReportGroup>& groups);

}  // namespace daily_work_report_excel
