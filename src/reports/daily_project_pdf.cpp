/*
 * Builds the daily project report as a document in memory and writes it out as a PDF.
 * build_document sets the page, adds the title and a spacer, and fills one table whose body comes
 * from body_rows, one row for each member line. The export finds and registers the font first,
 * then builds the document and passes it to write_pdf. Texts stay unshaped in the document; the
 * line breaker set on it prepares them during layout.
 */
#include "reports/daily_project_pdf.h"

#include <QStringList>

namespace daily_project_pdf {

namespace {

using pdf_document::Alignment;
using pdf_document::mm;
using pdf_document::Paragraph;
using pdf_document::ParagraphStyle;

struct Styles
{
    ParagraphStyle title{
        QStringLiteral("Title"), pdf_fonts::persian_font_name, 16, 20, Alignment::Center, 8};
    ParagraphStyle cell{
        QStringLiteral("Cell"), pdf_fonts::persian_font_name, 9, 12, Alignment::Right, 0};
    ParagraphStyle center{
        QStringLiteral("Center"), pdf_fonts::persian_font_name, 9, 12, Alignment::Center, 0};
    ParagraphStyle header{
        QStringLiteral("Header"), pdf_fonts::persian_font_name, 10, 13, Alignment::Center, 0};
};

// Body cells from the left: description, areas, members, supervisor.
QList<QList<Paragraph>> body_rows(const QList<ReportGroup>& report, const Styles& styles)
{
    // An empty report still yields one row: the notice in the leftmost cell and three empty cells,
    // so that it has four cells like the others.
    QList<QList<Paragraph>> rows;
    if (report.isEmpty()) {
        rows.append(
            {Paragraph{QStringLiteral("گزارشی برای این تاریخ ثبت نشده است."), styles.center},
             Paragraph{QString(), styles.cell}, Paragraph{QString(), styles.cell},
             Paragraph{QString(), styles.cell}});
        return rows;
    }
    for (const ReportGroup& group : report) {
        const QStringList members = report_group::member_lines(group);
        // A group with three member lines gives three rows: the first has all four texts, the next
        // two have the member alone and empty paragraphs elsewhere.
        for (int i = 0; i < members.size(); ++i) {
            const bool first = i == 0;
            rows.append({Paragraph{first ? group.work_description : QString(), styles.cell},
                         Paragraph{first ? report_group::area_text(group) : QString(), styles.cell},
                         Paragraph{members[i], styles.cell},
                         Paragraph{first ? report_group::supervisor_name(group) : QString(),
                                   styles.center}});
        }
    }
    return rows;
}

}  // namespace

pdf_document::Document build_document(const QList<ReportGroup>& report, const QString& report_date)
{
    const Styles styles;
    pdf_document::Document document;
    document.page_size = QSizeF(mm(297), mm(210));
    document.left_margin = mm(10);
    document.right_margin = mm(10);
    document.top_margin = mm(12);
    document.bottom_margin = mm(12);
    // Every text is prepared (shaped and put in visual order) line by line as it is laid out.
    document.line_breaker = persian_text::prepare_lines;

    document.content.emplace_back(
        Paragraph{QStringLiteral("گزارش روزانه پروژه - ") + report_date, styles.title});
    document.content.emplace_back(pdf_document::Spacer{mm(3)});

    pdf_document::Table table;
    // From the left, in the cell order of body_rows. The widths add up to 259 mm, within the 277
    // mm that the margins leave of 297.
    table.column_widths = {mm(110), mm(42), mm(65), mm(42)};
    table.header_rows = 1;
    // This row must be appended before the body, since header_rows = 1 counts from the top and
    // that row is repeated on later pages.
    table.rows.append({Paragraph{QStringLiteral("شرح کار"), styles.header},
                       Paragraph{QStringLiteral("ناحیه"), styles.header},
                       Paragraph{QStringLiteral("اعضا"), styles.header},
                       Paragraph{QStringLiteral("سرپرست"), styles.header}});
    table.rows.append(body_rows(report, styles));
    table.style.grid_width = 0.6;
    table.style.grid_color = QColor(0x80, 0x80, 0x80);
    table.style.header_background = QColor(0xD3, 0xD3, 0xD3);
    table.style.vertical_alignment = pdf_document::VerticalAlignment::Middle;
    table.style.padding = pdf_document::Padding{5, 5, 5, 5};
    table.style.repeat_header = true;
    document.content.emplace_back(std::move(table));
    return document;
}

void export_daily_project_pdf(const QList<ReportGroup>& report, const QString& report_date,
                              const QString& file_path)
{
    // A null path means that no font was found. The check and the registration come before
    // write_pdf, because layout needs the font under its registered name; a failure in either
    // leaves file_path untouched.
    const QString font_path = find_persian_font();
    if (font_path.isNull())
        throw FontNotFoundError(QStringLiteral("فونت مناسب فارسی پیدا نشد."));
    pdf_fonts::register_font_file(font_path);
    pdf_document::write_pdf(build_document(report, report_date), file_path);
}

}  // namespace daily_project_pdf
