#pragma once

#include <QString>

// The interface font: Vazirmatn (SIL Open Font License), shipped in resources/fonts, drawn in
// every window so Persian reads as it does in Persian programs. PDF documents keep their own
// fonts.
namespace interface_font {

// Registers the regular and bold faces from the folder and makes the family the application's
// font, at the size the application already uses. Returns false, changing nothing, when the
// files cannot be loaded.
bool install(const QString& font_folder);

}  // namespace interface_font
