#pragma once

#include "records/work_report_group.h"
#include "reports/pdf_document.h"
#include "reports/pdf_fonts.h"
#include "reports/persian_text.h"

#include <QList>
#include <QString>

// The daily work report of one date as a PDF document on landscape A4: the title, a small
// table of the report date and the general description, and a table with one row per group
// (number, supervisor, members, areas, work, status, progress), its header repeated on every
// page. Its texts and font come from the shared preparation and look-up, offered here under
// this module's names.
namespace daily_work_report_pdf {

using pdf_fonts::get_font_path;
using persian_text::prepare_text;

// The document written by export_daily_work_report_pdf, its texts in PersianFont and prepared
// line by line as they are laid out. Needs nothing registered to be built, only to be laid out.
pdf_document::Document build_document(const QString& title, const QString& report_date,
                                      const QString& general_description,
                                      const QList<WorkReportGroup>& groups);

// Looks up the font and registers it under PersianFont, then writes the document to
// file_path (an existing file is replaced once the new one is complete). Fails with
// FontNotFoundError "فونت مناسب پیدا نشد." before anything is written when no font is found;
// any failure of the font file or of writing is passed on.
void export_daily_work_report_pdf(const QString& file_path, const QString& title,
                                  const QString& report_date, const QString& general_description,
                                  const QList<WorkReportGroup>& groups);

}  // namespace daily_work_report_pdf
