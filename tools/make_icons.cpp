// Build tool: scales the logo to the icon sizes a desktop menu asks for and lays them out as an
// icon theme folder, SIZE/apps/NAME.png for each size (SIZE as 48x48). A logo that is not square
// is centred on a transparent square.
//
//   make_icons LOGO.png NAME OUTPUT_FOLDER SIZE...
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

QImage square_icon(const QImage& logo, int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    const QImage scaled = logo.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&icon);
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return icon;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: make_icons LOGO.png NAME OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    const QImage logo(QString::fromLocal8Bit(argv[1]));
    if (logo.isNull()) {
        std::fprintf(stderr, "cannot read the logo %s\n", argv[1]);
        return 1;
    }
    const QString file_name = QString::fromLocal8Bit(argv[2]) + QStringLiteral(".png");
    const QDir output(QString::fromLocal8Bit(argv[3]));
    for (int argument = 4; argument < argc; ++argument) {
        const int size = std::atoi(argv[argument]);
        if (size <= 0) {
            std::fprintf(stderr, "not an icon size: %s\n", argv[argument]);
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = output.filePath(folder + QLatin1Char('/') + file_name);
        if (!output.mkpath(folder) || !square_icon(logo, size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
