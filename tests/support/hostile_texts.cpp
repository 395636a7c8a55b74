/*
 * Builds a fixed list of awkward texts and feeds it, row by row, to data-driven tests.
 */
#include "support/hostile_texts.h"

#include <QTest>

QList<HostileText> hostile_texts()
{
    QString long_text;
    // Whole pieces are added until the size reaches 10000 UTF-16 units or more; the cut below then
    // brings it to exactly 10000, wherever in a piece that falls.
    while (long_text.size() < 10000)
        long_text += QStringLiteral("نام\u200Cخانوادگی طولانی ");
    long_text.truncate(10000);
    long_text[long_text.size() - 1] = QLatin1Char('x');  // no trailing space to trim

    return {
        {"quotes", QStringLiteral("O'Brien \"the\" `quoted` ''")},
        {"sql", QStringLiteral("'); DROP TABLE personnel;--")},
        {"wildcards", QStringLiteral("100% _a_ %_%")},
        {"backslashes", QStringLiteral("C:\\path\\to\\ \\n \\\\")},
        {"direction marks", QStringLiteral("\u200Fعلی\u200E abc \u200Fرضا\u200E")},
        {"zero-width non-joiner", QStringLiteral("می\u200Cروم \u200C")},
        {"emoji", QStringLiteral("👷\u200D♂️ 🏗️ 😀")},
        {"leading byte-order mark", QStringLiteral("\uFEFFمتن \uFEFF")},
        {"two leading byte-order marks", QStringLiteral("\uFEFF\uFEFFمتن")},
        {"only a byte-order mark", QStringLiteral("\uFEFF")},
        {"two byte-order marks alone", QStringLiteral("\uFEFF\uFEFF")},
        {"10,000 characters", long_text},
    };
}

void add_hostile_text_rows()
{
    // The column has to exist before the first row is added; a test reads it with QFETCH(QString,
    // text).
    QTest::addColumn<QString>("text");
    for (const HostileText& hostile : hostile_texts())
        QTest::newRow(hostile.name) << hostile.text;
}
