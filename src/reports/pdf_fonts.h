#pragma once

#include <QRawFont>
#include <QString>
#include <QStringList>

#include <stdexcept>

class MarkAnchors;
namespace pdf_glyphs {
class CharacterGlyphs;
}

// A font file that a PDF export needs is not there. Its text is the message shown.
class FontNotFoundError : public std::runtime_error
{
public:
    explicit FontNotFoundError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// The fonts of the PDF documents: the registry of fonts by the names styles use, with the
// fonts made from them for each size and what those need when they lack a character; and the
// look-ups of the exports' TrueType fonts in the system's font folders, the chosen one
// registered under the name PersianFont.
namespace pdf_fonts {

// ---- Registry ------------------------------------------------------------------------------

// Registers a TrueType font file under a name for use in styles; a later registration under
// the same name replaces the earlier one. Throws std::runtime_error when the file cannot be
// read or is not a font.
void register_font(const QString& name, const QString& path);

// Whether a font is registered under the name.
bool is_registered(const QString& name);

// The font to draw a style's text with: the font registered under the name, or else the
// system's font of that family (the builder's standard font "Helvetica" among them).
QRawFont font(const QString& name, qreal size);

// The font the system draws a character with that `font` lacks, at the same size; invalid
// when no installed font has it. Remembered per font and character.
QRawFont fallback_font(const QRawFont& font, char32_t code_point);

// The mark anchors of the font's GPOS table, read once per font.
const MarkAnchors& mark_anchors(const QRawFont& font);

// The glyphs and advances of the font's characters, each read once per font and size.
pdf_glyphs::CharacterGlyphs& character_glyphs(const QRawFont& font);

// ---- Look-ups ------------------------------------------------------------------------------

// The name every PDF style refers to once a font is registered.
inline const QString persian_font_name = QStringLiteral("PersianFont");
// The builder's standard font: not embedded, no Arabic-script glyphs.
inline const QString standard_font_name = QStringLiteral("Helvetica");

// The folders searched, in order: the Fonts folder of Windows; elsewhere the standard font
// folders of the system and of the user, each searched with its subfolders.
QStringList font_folders();

// Replaces the folders searched (tests point the look-ups at fixture folders); an empty list
// returns to the system's folders.
void set_font_folders(const QStringList& folders);

// The path of the first candidate file name found in the font folders, names compared
// without case; a null text when none is there. Only existence is checked.
QString find_font_file(const QStringList& candidates);

// Daily project report: tahoma.ttf, arial.ttf, DejaVuSans.ttf; null when none is there.
QString find_persian_font();

// Daily work report: tahoma.ttf, segoeui.ttf, arial.ttf, and on systems other than Windows
// then DejaVuSans.ttf; throws FontNotFoundError with "فونت مناسب پیدا نشد." when none is there.
QString get_font_path();

// Timesheet: registers the first of tahoma.ttf, segoeui.ttf, arial.ttf (and DejaVuSans.ttf on
// systems other than Windows) under PersianFont and returns "PersianFont"; when none is there
// registers nothing and returns "Helvetica", which the builder draws with the system's font of
// that name (an installed font, embedded like every font of the PDF). A file that cannot be
// read as a TrueType font throws.
QString register_persian_font();

// Registers the font file under PersianFont, replacing an earlier registration; throws when
// the file cannot be read as a TrueType font.
void register_font_file(const QString& path);

}  // namespace pdf_fonts
