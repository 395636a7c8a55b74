#pragma once

#include "records/project_report_group.h"
#include "reports/pdf_document.h"
#include "reports/pdf_fonts.h"
#include "reports/persian_text.h"

#include <QList>
#include <QString>

// The daily project report of one date as a right-to-left Persian PDF document: a title and
// one table with a row for every member of every group.
namespace daily_project_pdf {

using pdf_fonts::find_persian_font;
using persian_text::prepare_text;

// The document written by export_daily_project_pdf, its texts laid out in PersianFont and
// prepared line by line. Needs nothing registered to be built, only to be laid out.
pdf_document::Document build_document(const QList<ReportGroup>& report, const QString& report_date);

// Writes the report into file_path (an existing file is replaced). Fails with
// FontNotFoundError "فونت مناسب فارسی پیدا نشد." before writing anything when no font is found;
// any failure of the font file or of writing is passed on.
void export_daily_project_pdf(const QList<ReportGroup>& report, const QString& report_date,
                              const QString& file_path);

}  // namespace daily_project_pdf
