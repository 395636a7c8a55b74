// Build tool: turns the Persian user's guide (Markdown) into reports/about.pdf with Qt's own
// text engine, so joining, marks and right-to-left order are Qt's. A4, page numbers at the
// bottom of each page, headings from the Markdown, the font embedded.
//
// The font is DejaVu Sans rather than the interface font: Qt's PDF text map keeps one character
// per glyph, and the interface font's contextual letter forms would leave the document's text
// with letters missing when it is searched or copied.
//
//   make_help_pdf GUIDE.md REGULAR.ttf BOLD.ttf OUTPUT.pdf
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_help_pdf GUIDE.md REGULAR.ttf BOLD.ttf OUTPUT.pdf\n");
        return 2;
    }
    const QString guide_path = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[4]);

    QString family;
    for (int font = 2; font <= 3; ++font) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[font]));
        if (id < 0) {
            std::fprintf(stderr, "cannot load the font %s\n", argv[font]);
            return 1;
        }
        family = QFontDatabase::applicationFontFamilies(id).value(0);
    }

    QFile guide(guide_path);
    if (!guide.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    document.setDefaultFont(QFont(family, 11));
    QTextOption option = document.defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    document.setDefaultTextOption(option);
    document.setMarkdown(QString::fromUtf8(guide.readAll()));

    // Every block reads right to left and keeps a little air below it.
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setLayoutDirection(Qt::RightToLeft);
        format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        format.setBottomMargin(format.headingLevel() > 0 ? 6 : 4);
        format.setLineHeight(130, QTextBlockFormat::ProportionalHeight);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }

    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", argv[4]);
        return 1;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("راهنمای نرم‌افزار"));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        // Not paginated beforehand, so print() lays the pages out with margins and numbers them.
        document.print(&writer);
    }
    if (!file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
