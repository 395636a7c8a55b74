#include <QFile>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTest>

namespace {

// The headings of the guide, read from its source.
QStringList guide_headings()
{
    QFile guide(QStringLiteral(WORKFORCE_SOURCE_ROOT "/docs/help/guide.md"));
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    QStringList headings;
    for (const QString& line : QString::fromUtf8(guide.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1Char('#')))
            headings.append(line.section(QLatin1Char(' '), 1).trimmed());
    return headings;
}

// Letters only, in their nominal forms: the reader's text of a page has the letters' joining
// forms and may differ from the source in spaces, marks and the joiners between letters.
QString letters(const QString& text)
{
    return text.normalized(QString::NormalizationForm_KC)
        .remove(QRegularExpression(QStringLiteral("[\\s\\p{Mn}\\p{Cf}]")));
}

}  // namespace

class HelpDocumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The built reports/about.pdf: A4 pages whose text holds every heading of the guide.
    void help_document_holds_the_guide()
    {
        QPdfDocument pdf;
        QCOMPARE(pdf.load(QStringLiteral(WORKFORCE_HELP_PDF)), QPdfDocument::Error::None);
        QVERIFY(pdf.pageCount() >= 2);
        QString text;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            const QSizeF size = pdf.pagePointSize(page);
            QVERIFY(qAbs(size.width() - 595.3) < 1 && qAbs(size.height() - 841.9) < 1);
            text += pdf.getAllText(page).text();
        }
        const QStringList headings = guide_headings();
        QVERIFY(headings.size() >= 5);
        for (const QString& heading : headings)
            QVERIFY2(letters(text).contains(letters(heading)), qPrintable(heading));
    }
};

QTEST_MAIN(HelpDocumentTest)
#include "test_help_document.moc"
