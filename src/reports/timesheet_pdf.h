#pragma once

#include "reports/pdf_fonts.h"
#include "reports/persian_text.h"

// The monthly timesheet of one person as a PDF document. Its texts and font come from the
// shared preparation and look-up, offered here under this module's names.
namespace timesheet_pdf {

using persian_text::prepare_text;
using pdf_fonts::register_persian_font;

} // namespace timesheet_pdf
