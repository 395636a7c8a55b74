/*
 * Builds a day's work report as a document in memory and writes it out as a PDF. build_document
 * stacks a title, a two-row information table and the table of groups, with spacers between them;
 * both tables take their look from grid_style and their cells from body. The export registers the
 * font before it builds and writes, since the styles refer to the font by name and layout has to
 * find it. A group's problems and remarks are not among the columns.
 */
#include "reports/daily_work_report_pdf.h"

namespace daily_work_report_pdf {

namespace {

using pdf_document::Alignment;
using pdf_document::Paragraph;
using pdf_document::ParagraphStyle;

const ParagraphStyle kTitle{
    QStringLiteral("Title"), pdf_fonts::persian_font_name, 18, 22, Alignment::Center, 6};
const ParagraphStyle kBody{
    QStringLiteral("Body"), pdf_fonts::persian_font_name, 9, 14, Alignment::Right, 0};

// Used for captions, header cells and values alike, so the header row stands out by its background
// alone.
Paragraph body(const QString& text)
{
    return Paragraph{text, kBody};
}

// The grid, top alignment and default cell padding of both tables.
pdf_document::TableStyle grid_style()
{
    // Returned by value, so each table owns its style and the report table can add a header
    // background without changing the information table.
    pdf_document::TableStyle style;
    style.grid_width = 0.5;
    style.grid_color = QColor(0x80, 0x80, 0x80);
    style.vertical_alignment = pdf_document::VerticalAlignment::Top;
    return style;
}

}  // namespace

pdf_document::Document build_document(const QString& title, const QString& report_date,
                                      const QString& general_description,
                                      const QList<WorkReportGroup>& groups)
{
    pdf_document::Document document;
    // Landscape A4 in points, the unit of the margins and column widths below as well.
    document.page_size = QSizeF(841.89, 595.28);
    document.left_margin = 25;
    document.right_margin = 25;
    document.top_margin = 25;
    document.bottom_margin = 25;
    // Every text is prepared (shaped and put in visual order) line by line as it is laid out,
    // so a right-to-left text that needs several lines starts on the first.
    document.line_breaker = persian_text::prepare_lines;

    document.content.emplace_back(Paragraph{title, kTitle});
    document.content.emplace_back(pdf_document::Spacer{12});

    pdf_document::Table information;
    // Both tables must fit the 791.89 points between the margins: this one takes 750, and the
    // seven columns of the report table add up to 690.
    information.column_widths = {100, 650};
    information.rows = {{body(QStringLiteral("تاریخ گزارش")), body(report_date)},
                        {body(QStringLiteral("شرح کلی")), body(general_description)}};
    information.style = grid_style();
    document.content.emplace_back(std::move(information));
    document.content.emplace_back(pdf_document::Spacer{15});

    pdf_document::Table report;
    report.column_widths = {45, 100, 160, 110, 125, 80, 70};
    report.header_rows = 1;
    report.rows.append({body(QStringLiteral("گروه")), body(QStringLiteral("سرپرست")),
                        body(QStringLiteral("اعضا")), body(QStringLiteral("ناحیههای فعالیت")),
                        body(QStringLiteral("شرح کار")), body(QStringLiteral("وضعیت اجرا")),
                        body(QStringLiteral("درصد پیشرفت"))});
    // Cells follow the order of the header row above; a progress of 45 reads "45 %". Without
    // groups the table is its header row alone.
    for (const WorkReportGroup& group : groups)
        report.rows.append({body(QString::number(group.group_number)), body(group.supervisor),
                            body(group.members), body(group.areas), body(group.work),
                            body(group.status),
                            body(QString::number(group.progress) + QStringLiteral(" %"))});
    report.style = grid_style();
    report.style.header_background = QColor(0xD3, 0xD3, 0xD3);
    report.style.repeat_header = true;
    document.content.emplace_back(std::move(report));
    return document;
}

void export_daily_work_report_pdf(const QString& file_path, const QString& title,
                                  const QString& report_date, const QString& general_description,
                                  const QList<WorkReportGroup>& groups)
{
    // Must come before write_pdf, which lays the texts out. An exception thrown here passes to the
    // caller before file_path is touched.
    pdf_fonts::register_font_file(get_font_path());
    pdf_document::write_pdf(build_document(title, report_date, general_description, groups),
                            file_path);
}

}  // namespace daily_work_report_pdf
