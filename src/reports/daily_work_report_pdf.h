#pragma once

#include "reports/pdf_fonts.h"
#include "reports/persian_text.h"

// The daily work report as a PDF document. Its texts and font come from the shared
// preparation and look-up, offered here under this module's names.
namespace daily_work_report_pdf {

using persian_text::prepare_text;
using pdf_fonts::get_font_path;

} // namespace daily_work_report_pdf
