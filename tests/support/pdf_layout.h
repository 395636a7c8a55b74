#pragma once

#include "reports/pdf_document.h"

#include <QList>
#include <QString>
#include <QStringList>

// Reading a laid-out PDF document back in tests: the texts of its placed table rows.

// The placed rows of one table (all tables when table is -1), on one page (every page when
// page is -1), each as the texts of its cells from the left, a cell's lines joined by a line
// break. Header rows are left out when with_header is false.
QList<QStringList> placed_rows(const pdf_document::Layout& layout, int table = -1, int page = -1,
                               bool with_header = true);

// The texts as the PDF exporters prepare them for drawing.
QStringList prepared(const QStringList& texts);

// The text without any white space.
QString without_spaces(QString text);
