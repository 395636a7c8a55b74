/*
 * Turns a laid-out PDF document into plain lists of strings that tests can compare.
 */
#include "support/pdf_layout.h"

#include "reports/persian_text.h"

#include <QRegularExpression>

QList<QStringList> placed_rows(const pdf_document::Layout& layout, int table, int page,
                               bool with_header)
{
    QList<QStringList> rows;
    for (int index = 0; index < layout.pages.size(); ++index) {
        // Pages count from 0 and any negative number means all of them; a page past the end gives
        // an empty list.
        if (page >= 0 && index != page)
            continue;
        for (const pdf_document::PlacedRow& row : layout.pages[index].rows) {
            if ((table >= 0 && row.table != table) || (row.header && !with_header))
                continue;
            QStringList cells;
            for (const pdf_document::PlacedCell& cell : row.cells)
                cells.append(cell.lines.join(QLatin1Char('\n')));
            rows.append(cells);
        }
    }
    return rows;
}

QStringList prepared(const QStringList& texts)
{
    QStringList result;
    // Expected texts go through the same preparation as drawn ones, so that both sides of a
    // comparison have the same form.
    for (const QString& text : texts)
        result.append(persian_text::prepare_text(text));
    return result;
}

QString without_spaces(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}
