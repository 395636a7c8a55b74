#pragma once

#include "records/project_report_group.h"
#include "records/work_report_group.h"

#include <QList>
#include <QString>

// The made-up full working day that the PDF benchmarks write: 40 groups of 10 members, the
// same deterministic day as the Python counterparts make (bench/daily_project_pdf_reportlab.py,
// bench/daily_work_report_day.py).
namespace sample_days {

// The daily project report of the day: 2 areas a group, every seventh member without a position.
QList<ReportGroup> project_report();

// The daily work report of the day, with its title, date and description.
QList<WorkReportGroup> work_report();
inline const QString work_report_title = QStringLiteral("گزارش کار روزانه پروژه");
inline const QString work_report_date = QStringLiteral("2026-09-04");
inline const QString work_report_description =
    QStringLiteral("پیشرفت کارها مطابق برنامه بود؛ بتن ریزی بلوک 3 انجام شد.");

}  // namespace sample_days
