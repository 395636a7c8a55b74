#include "reports/xlsx_workbook.h"

#include "reports/persian_text.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

namespace xlsx {

namespace {

// libxlsxwriter takes UTF-8 C strings; the bytes must live until the call returns.
QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

QString reason_of(int error)
{
    return QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error)));
}

lxw_row_t row_of(int row)
{
    return static_cast<lxw_row_t>(row);
}

lxw_col_t column_of(int column)
{
    return static_cast<lxw_col_t>(column);
}

}  // namespace

bool Style::operator<(const Style& other) const
{
    const auto key = [](const Style& s) {
        return std::make_tuple(s.bold, s.size, static_cast<int>(s.align),
                               static_cast<int>(s.valign), s.wrap, s.border, s.fill.isValid(),
                               s.fill.isValid() ? s.fill.rgb() : 0u, s.font_color.isValid(),
                               s.font_color.isValid() ? s.font_color.rgb() : 0u);
    };
    return key(*this) < key(other);
}

// ---- Sheet ---------------------------------------------------------------------------------

void Sheet::check(int error) const
{
    if (error != LXW_NO_ERROR)
        throw ExportError(
            QStringLiteral("نوشتن کاربرگ فایل «%1» ممکن نشد: %2").arg(path_, reason_of(error)));
}

void Sheet::write(int row, int column, const QVariant& value, Format format)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        if (format)
            write_blank(row, column, format);
        return;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        write_number(row, column, value.toDouble(), format);
        return;
    default:
        write_text(row, column, value.toString(), format);
        return;
    }
}

void Sheet::write_text(int row, int column, const QString& text, Format format)
{
    if (text.isEmpty()) {
        if (format)
            write_blank(row, column, format);
        return;
    }
    // A date inside a Persian text would be shown with its parts reversed by the spreadsheet's
    // own bidirectional layout; isolated, it reads as stored.
    check(worksheet_write_string(sheet_, row_of(row), column_of(column),
                                 utf8(persian_text::isolate_numbers(text)).constData(), format));
}

void Sheet::write_number(int row, int column, double number, Format format)
{
    check(worksheet_write_number(sheet_, row_of(row), column_of(column), number, format));
}

void Sheet::write_blank(int row, int column, Format format)
{
    check(worksheet_write_blank(sheet_, row_of(row), column_of(column), format));
}

void Sheet::merge(int first_row, int first_column, int last_row, int last_column,
                  const QString& text, Format format)
{
    check(worksheet_merge_range(sheet_, row_of(first_row), column_of(first_column),
                                row_of(last_row), column_of(last_column), "", format));
    write_text(first_row, first_column, text, format);
}

void Sheet::set_row_height(int row, double points)
{
    check(worksheet_set_row(sheet_, row_of(row), points, nullptr));
}

void Sheet::set_column_width(int column, double width)
{
    // The writer stores a width w as (trunc(w * 7 + 0.5) + 5) / 7 (Excel's padding of a
    // 7-pixel digit); handing it (width * 7 - 5) / 7 stores exactly the width asked for.
    const double asked = width >= 1 ? (width * 7.0 - 5.0) / 7.0 : width;
    check(worksheet_set_column(sheet_, column_of(column), column_of(column), asked, nullptr));
}

void Sheet::set_right_to_left()
{
    worksheet_right_to_left(sheet_);
}

void Sheet::freeze_panes(int row, int column)
{
    worksheet_freeze_panes(sheet_, row_of(row), column_of(column));
}

void Sheet::set_landscape()
{
    worksheet_set_landscape(sheet_);
}

void Sheet::set_paper_a4()
{
    worksheet_set_paper(sheet_, 9);
}

void Sheet::fit_to_pages(int width, int height)
{
    worksheet_fit_to_pages(sheet_, static_cast<uint16_t>(width), static_cast<uint16_t>(height));
}

void Sheet::set_margins(const Margins& margins)
{
    worksheet_set_margins(sheet_, margins.left, margins.right, margins.top, margins.bottom);
    header_margin_ = margins.header;
    footer_margin_ = margins.footer;
}

void Sheet::center_horizontally()
{
    worksheet_center_horizontally(sheet_);
}

void Sheet::set_print_area(int first_row, int first_column, int last_row, int last_column)
{
    check(worksheet_print_area(sheet_, row_of(first_row), column_of(first_column), row_of(last_row),
                               column_of(last_column)));
}

void Sheet::repeat_rows(int first_row, int last_row)
{
    check(worksheet_repeat_rows(sheet_, row_of(first_row), row_of(last_row)));
}

void Sheet::set_header(const QString& text)
{
    lxw_header_footer_options options{};
    options.margin = header_margin_;
    check(worksheet_set_header_opt(sheet_, utf8(text).constData(), &options));
}

void Sheet::set_footer(const QString& text)
{
    lxw_header_footer_options options{};
    options.margin = footer_margin_;
    check(worksheet_set_footer_opt(sheet_, utf8(text).constData(), &options));
}

void Sheet::set_up_print(const PrintLayout& layout)
{
    set_landscape();
    set_paper_a4();
    fit_to_pages(1, 0);
    set_margins({0.3, 0.3, 0.5, 0.5, 0.2, 0.2});
    center_horizontally();
    set_print_area(0, 0, layout.last_row, layout.last_column);
    repeat_rows(0, layout.repeated_rows - 1);
    set_header(layout.header);  // also when empty: it carries the header margin
    set_footer(layout.footer);
}

// ---- Workbook ------------------------------------------------------------------------------

Workbook::Workbook(const QString& file_path) : path_(QFileInfo(file_path).absoluteFilePath())
{
    // The writer builds the file under a unique temporary name beside the target; save() then
    // renames it over the target, which is replaced only once the file is complete. The name is
    // claimed by creating the file exclusively, so two exports never write into one file.
    const QString folder = QFileInfo(path_).path();
    for (int attempt = 0; attempt < 16 && partial_.isEmpty(); ++attempt) {
        QFile partial(folder +
                      QStringLiteral("/.workforce-%1.xlsx")
                          .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        if (partial.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            partial_ = partial.fileName();
        else if (partial.exists())
            continue;  // the name is taken: draw another
        else
            fail(partial.errorString());
    }
    if (partial_.isEmpty())
        fail(QStringLiteral("نام موقتی آزادی پیدا نشد"));

    workbook_ = workbook_new(QFile::encodeName(partial_).constData());
    if (!workbook_) {
        QFile::remove(partial_);
        fail(QStringLiteral("کتاب کار ساخته نشد"));
    }
}

Workbook::~Workbook()
{
    if (workbook_) {
        // Dropped without save(): free the writer without writing, and leave nothing behind.
        lxw_workbook_free(workbook_);
        QFile::remove(partial_);
    }
}

void Workbook::fail(const QString& reason) const
{
    throw ExportError(QStringLiteral("فایل Excel «%1» نوشته نشد: %2").arg(path_, reason));
}

Sheet& Workbook::add_sheet(const QString& name)
{
    lxw_worksheet* sheet = workbook_add_worksheet(workbook_, utf8(name).constData());
    if (!sheet) {
        // The writer's own reason, when the name is what it refuses.
        const lxw_error refused = workbook_validate_sheet_name(workbook_, utf8(name).constData());
        fail(refused == LXW_NO_ERROR
                 ? QStringLiteral("کاربرگ «%1» افزوده نشد").arg(name)
                 : QStringLiteral("کاربرگ «%1» افزوده نشد: %2").arg(name, reason_of(refused)));
    }
    sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(sheet, path_)));
    return *sheets_.back();
}

Format Workbook::format(const Style& style)
{
    const auto found = formats_.find(style);
    if (found != formats_.end())
        return found->second;

    lxw_format* format = workbook_add_format(workbook_);
    if (!format)
        fail(QStringLiteral("حافظه کافی نبود"));
    if (style.bold)
        format_set_bold(format);
    if (style.size > 0)
        format_set_font_size(format, style.size);
    switch (style.align) {
    case Align::General:
        break;
    case Align::Left:
        format_set_align(format, LXW_ALIGN_LEFT);
        break;
    case Align::Center:
        format_set_align(format, LXW_ALIGN_CENTER);
        break;
    case Align::Right:
        format_set_align(format, LXW_ALIGN_RIGHT);
        break;
    }
    switch (style.valign) {
    case VAlign::Bottom:
        break;
    case VAlign::Center:
        format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        break;
    case VAlign::Top:
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
        break;
    }
    if (style.wrap)
        format_set_text_wrap(format);
    if (style.border)
        format_set_border(format, LXW_BORDER_THIN);
    if (style.fill.isValid()) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, static_cast<lxw_color_t>(style.fill.rgb() & 0xFFFFFFu));
    }
    if (style.font_color.isValid())
        format_set_font_color(format, static_cast<lxw_color_t>(style.font_color.rgb() & 0xFFFFFFu));
    formats_.emplace(style, format);
    return format;
}

void Workbook::save()
{
    lxw_workbook* workbook = workbook_;
    workbook_ = nullptr;  // closed below, whatever happens
    const lxw_error closed = workbook_close(workbook);
    const std::filesystem::path partial(QFile::encodeName(partial_).toStdString());
    bool renamed = false;
    const auto remove_partial = qScopeGuard([&] {
        if (!renamed) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
        }
    });
    if (closed != LXW_NO_ERROR)
        fail(reason_of(closed));

    // A temporary file is private to its owner; the workbook gets the permissions of the file
    // it replaces, or the usual ones of a new file (rw-r--r--).
    namespace fs = std::filesystem;
    const fs::path target(QFile::encodeName(path_).toStdString());
    std::error_code error;
    const fs::file_status existing = fs::status(target, error);
    fs::permissions(partial,
                    fs::is_regular_file(existing)
                        ? existing.permissions() & fs::perms::all
                        : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read,
                    error);
    fs::rename(partial, target, error);
    if (error)
        fail(QString::fromLocal8Bit(error.message().c_str()));
    renamed = true;
}

QString column_name(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

}  // namespace xlsx

#if defined(__GLIBC__) && defined(WORKFORCE_XLSX_SCRATCH_IN_MEMORY)
// The writer assembles each part of the package (the sheet, the styles, the theme, the shared
// strings...: ten parts for a one-sheet workbook) in a scratch file from lxw_tmpfile(), then
// copies it into the zip. The library's own lxw_tmpfile() creates, unlinks, writes, reads back
// and closes a real file in the temporary folder for each part: about a dozen system calls a
// part, a quarter of the time of a small workbook such as the timesheet. This definition takes
// the place of the library's (the library calls it through its dynamic symbol table, where the
// program's own definition comes first) and hands out a stream that grows in memory instead,
// which is what the library does itself when built with its memory-stream option (Debian's
// package is not). The parts, and so the workbook, are the same bytes. Where this definition
// is not compiled in, or not used, the library's own temporary files serve as before.
namespace {

struct ScratchBuffer
{
    char* data = nullptr;
    size_t size = 0;      // bytes written
    size_t capacity = 0;  // bytes allocated
    size_t position = 0;  // where the next read or write starts
};

ssize_t read_scratch(void* cookie, char* buffer, size_t length)
{
    auto* scratch = static_cast<ScratchBuffer*>(cookie);
    const size_t available =
        scratch->position < scratch->size ? scratch->size - scratch->position : 0;
    const size_t count = std::min(length, available);
    if (count > 0)
        std::memcpy(buffer, scratch->data + scratch->position, count);
    scratch->position += count;
    return static_cast<ssize_t>(count);
}

ssize_t write_scratch(void* cookie, const char* buffer, size_t length)
{
    auto* scratch = static_cast<ScratchBuffer*>(cookie);
    const size_t end = scratch->position + length;
    if (end > scratch->capacity) {
        const size_t capacity = std::max(end, scratch->capacity * 2 + 8192);
        auto* grown = static_cast<char*>(std::realloc(scratch->data, capacity));
        if (!grown)
            return -1;
        scratch->data = grown;
        scratch->capacity = capacity;
    }
    std::memcpy(scratch->data + scratch->position, buffer, length);
    scratch->position = end;
    scratch->size = std::max(scratch->size, end);
    return static_cast<ssize_t>(length);
}

int seek_scratch(void* cookie, off64_t* offset, int whence)
{
    auto* scratch = static_cast<ScratchBuffer*>(cookie);
    off64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<off64_t>(scratch->position);
    else if (whence == SEEK_END)
        base = static_cast<off64_t>(scratch->size);
    const off64_t position = base + *offset;
    if (position < 0 || position > static_cast<off64_t>(scratch->size))
        return -1;  // the writer only goes back to the start; a gap would hold nothing defined
    scratch->position = static_cast<size_t>(position);
    *offset = position;
    return 0;
}

int close_scratch(void* cookie)
{
    auto* scratch = static_cast<ScratchBuffer*>(cookie);
    std::free(scratch->data);
    delete scratch;
    return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) FILE* lxw_tmpfile(char* /*tmpdir*/)
{
    auto* scratch = new (std::nothrow) ScratchBuffer;
    if (!scratch)
        return nullptr;  // the writer reports that it could not create its temporary file
    FILE* stream =
        fopencookie(scratch, "w+", {read_scratch, write_scratch, seek_scratch, close_scratch});
    if (!stream)
        delete scratch;
    return stream;
}
#endif
