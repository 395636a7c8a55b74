#pragma once

#include "records/timesheet_record.h"
#include "reports/pdf_document.h"
#include "reports/pdf_fonts.h"
#include "reports/persian_text.h"

#include <QString>

// The monthly timesheet of one person as a PDF document on landscape A4 pages: the title, the
// person, the nine totals and the day table. Every table is laid out right to left: the first
// column of a row stands at its right edge. Its texts and font come from the shared
// preparation and look-up, offered here under this module's names.
namespace timesheet_pdf {

using pdf_fonts::register_persian_font;
using persian_text::prepare_text;

// The document export_timesheet_pdf writes, all its styles in font_name. Every text is
// prepared (shaped and put in visual order) line by line as it is laid out. The column widths
// follow the contents and are measured here, so the font must be registered before.
pdf_document::Document build_document(const QString& font_name, const QString& title,
                                      const QString& personnel_name, const QString& personnel_code,
                                      const QString& position, const TimesheetSummary& summary,
                                      const TimesheetRows& rows);

// Writes the document of a timesheet to file_path: its title, person, totals and lines, in the
// texts the window shows (timesheet_record::summary and lines). As below.
void export_timesheet_pdf(const QString& file_path, const Timesheet& sheet);

// Registers the font (register_persian_font) and writes the document to file_path, replacing
// an existing file only once the document is complete. Without any candidate font the document
// is still written in the standard font. A font file that cannot be read, or a file that
// cannot be written, throws.
void export_timesheet_pdf(const QString& file_path, const QString& title,
                          const QString& personnel_name, const QString& personnel_code,
                          const QString& position, const TimesheetSummary& summary,
                          const TimesheetRows& rows);

}  // namespace timesheet_pdf
