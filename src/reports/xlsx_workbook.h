#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// The one layer over the XLSX writer (libxlsxwriter) that every workbook exporter uses.
//
// A Workbook is written under a unique temporary name in the target's folder and renamed over
// the target only by save(), once the file is complete: a failed export never destroys an
// existing file, and a workbook dropped without save() leaves nothing behind. Rows and columns
// count from 0 (row 0 is the sheet's row 1, column 0 is column A). Every failure throws
// xlsx::ExportError with a Persian text that names the file and the writer's own reason.
namespace xlsx {

class ExportError : public std::runtime_error
{
public:
    explicit ExportError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

enum class Align { General, Left, Center, Right };
enum class VAlign { Bottom, Center, Top };

// How a cell looks. A default Style is the workbook's default cell format.
struct Style
{
    bool bold = false;
    double size = 0;  // points; 0 keeps the default size
    Align align = Align::General;
    VAlign valign = VAlign::Bottom;
    bool wrap = false;
    bool border = false;  // thin border on all four sides
    QColor fill;          // solid fill when valid
    QColor font_color;    // the default (automatic) colour when not valid

    bool operator<(const Style& other) const;
};

// Opaque handle of a registered Style; valid as long as its workbook.
using Format = lxw_format*;

struct Margins
{
    double left = 0.7;
    double right = 0.7;
    double top = 0.75;
    double bottom = 0.75;
    double header = 0.3;
    double footer = 0.3;
};

// Where a report sheet's print set-up differs from sheet to sheet; rows and columns from 0.
struct PrintLayout
{
    int last_row = 0;  // the print area runs from A1 to (last_row, last_column)
    int last_column = 0;
    int repeated_rows = 1;  // the first rows, repeated at the top of every printed page
    QString header;         // in the XLSX codes; empty for none
    QString footer;
};

// The footer that numbers the pages, "صفحه 2 از 5", in the right section.
inline const QString page_number_footer = QStringLiteral("&Rصفحه &P از &N");

class Sheet
{
public:
    // Values: an integer or floating-point QVariant is written as a number, a null QVariant as a
    // blank cell (kept when it has a format), anything else as text. An empty text is a blank.
    // A text that holds right-to-left letters gets every date inside it (digits joined by "-"
    // or "/") wrapped in invisible directional isolates, so spreadsheets show it as written.
    void write(int row, int column, const QVariant& value, Format format = nullptr);
    void write_text(int row, int column, const QString& text, Format format = nullptr);
    void write_number(int row, int column, double number, Format format = nullptr);
    void write_blank(int row, int column, Format format);
    // Merges the range and writes the text into its first cell; every cell takes the format.
    void merge(int first_row, int first_column, int last_row, int last_column, const QString& text,
               Format format = nullptr);

    void set_row_height(int row, double points);
    // The width stored for the column in character units, exactly as given.
    void set_column_width(int column, double width);

    void set_right_to_left();
    void freeze_panes(int row, int column);

    void set_landscape();
    void set_paper_a4();
    void fit_to_pages(int width, int height);  // 0 for "as many as needed"
    void set_margins(const Margins& margins);
    void center_horizontally();
    void set_print_area(int first_row, int first_column, int last_row, int last_column);
    void repeat_rows(int first_row, int last_row);
    // Header and footer in the XLSX codes (&L, &C, &R, &P, &N, &"Font,Style", &10 ...).
    void set_header(const QString& text);
    void set_footer(const QString& text);
    // The print set-up of every report sheet: A4 landscape, one page wide and as many tall
    // as needed, margins of 0.3 inch left and right, 0.5 top and bottom, 0.2 for header and
    // footer, centred horizontally, the layout's print area, repeated rows, header and footer.
    void set_up_print(const PrintLayout& layout);

private:
    friend class Workbook;
    Sheet(lxw_worksheet* sheet, const QString& path) : sheet_(sheet), path_(path) {}
    void check(int error) const;

    lxw_worksheet* sheet_;
    QString path_;
    double header_margin_ = 0.3;
    double footer_margin_ = 0.3;
};

class Workbook
{
public:
    // Starts a workbook that save() puts at file_path.
    explicit Workbook(const QString& file_path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    Sheet& add_sheet(const QString& name);
    // The same style always gives the same format.
    Format format(const Style& style);

    // Writes the file and moves it over the target; throws ExportError on any failure, in
    // which case the target is left as it was.
    void save();

private:
    [[noreturn]] void fail(const QString& reason) const;

    QString path_;
    QString partial_;
    lxw_workbook* workbook_ = nullptr;
    std::map<Style, Format> formats_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
};

// The Excel column letters of a 0-based column (0 -> "A", 26 -> "AA").
QString column_name(int column);

}  // namespace xlsx
