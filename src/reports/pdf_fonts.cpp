#include "reports/pdf_fonts.h"

#include "reports/mark_anchors.h"
#include "reports/pdf_glyphs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QStandardPaths>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace pdf_fonts {

namespace {

QStringList g_font_folders;  // set by tests; empty: the system's folders

QStringList system_font_folders()
{
#ifdef Q_OS_WIN
    const QString windows = qEnvironmentVariable("WINDIR", QStringLiteral("C:/Windows"));
    return {QDir(windows).filePath(QStringLiteral("Fonts"))};
#else
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    folders << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts")
            << QDir::home().filePath(QStringLiteral(".local/share/fonts"))
            << QDir::home().filePath(QStringLiteral(".fonts"));
    QStringList unique;
    for (const QString& folder : std::as_const(folders)) {
        const QString clean = QDir::cleanPath(folder);
        if (!unique.contains(clean))
            unique.append(clean);
    }
    return unique;
#endif
}

// A look-up's candidates as listed and, on systems other than Windows, DejaVuSans.ttf after
// them (Debian's fonts-dejavu-core, which has the Arabic-script glyphs), since the listed
// files are Windows fonts.
QStringList with_dejavu_after(QStringList candidates)
{
#ifndef Q_OS_WIN
    candidates.append(QStringLiteral("DejaVuSans.ttf"));
#endif
    return candidates;
}

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// A registered font is an application font of Qt's font database, added from its file: only
// fonts that Qt knows by their file are embedded into a PDF (fonts loaded from memory would be
// drawn as outlines, without text).
struct RegisteredFont
{
    int id = -1;  // application font id
    QString family;
    QString style;
    // The file as registered, to know a registration of the same unchanged file again.
    QString path;
    qint64 size = -1;
    QDateTime modified;
    QDateTime metadata_changed;

    bool same_file(const QFileInfo& file) const
    {
        return path == file.absoluteFilePath() && size == file.size() &&
               modified == file.lastModified() && metadata_changed == file.metadataChangeTime();
    }
};

struct FontRegistry
{
    QHash<QString, RegisteredFont> fonts;                 // by the name styles use
    std::map<std::pair<QString, qreal>, QRawFont> sized;  // fonts made for a size, reused
    // What each font in use needs when it lacks a character or places a mark.
    QHash<QRawFont, QHash<char32_t, QRawFont>> fallbacks;
    QHash<QRawFont, std::shared_ptr<const MarkAnchors>> anchors;
    QHash<QRawFont, std::shared_ptr<pdf_glyphs::CharacterGlyphs>> character_glyphs;

    FontRegistry()
    {
        // Font engines must go before the application that made them.
        qAddPostRoutine([] { FontRegistry::instance().clear(); });
    }

    void clear()
    {
        sized.clear();
        fallbacks.clear();
        anchors.clear();
        character_glyphs.clear();
    }

    static FontRegistry& instance()
    {
        static FontRegistry registry;
        return registry;
    }
};

}  // namespace

// ---- Registry ------------------------------------------------------------------------------

void register_font(const QString& name, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("فایل فونت خوانده نشد: %1 (%2)").arg(path, file.errorString()));
    const QFileInfo info(path);

    // The same unchanged file again (every export registers its font): the registration in
    // place is that font already, and its prepared sizes stay usable.
    FontRegistry& registry = FontRegistry::instance();
    const auto earlier = registry.fonts.constFind(name);
    if (earlier != registry.fonts.constEnd() && earlier->same_file(info))
        return;

    const QByteArray content = file.readAll();
    const QRawFont probe(content, 12, QFont::PreferNoHinting);
    // Glyph outlines in a 'glyf' table are what makes it a TrueType font that can be embedded.
    if (!probe.isValid() || probe.fontTable("glyf").isEmpty())
        fail(QStringLiteral("فایل فونت TrueType معتبر نیست: %1").arg(path));
    const int id = QFontDatabase::addApplicationFont(info.absoluteFilePath());
    if (id < 0)
        fail(QStringLiteral("فونت ثبت نشد: %1").arg(path));

    if (earlier != registry.fonts.constEnd())
        QFontDatabase::removeApplicationFont(earlier->id);
    registry.fonts.insert(name, RegisteredFont{id, probe.familyName(), probe.styleName(),
                                               info.absoluteFilePath(), info.size(),
                                               info.lastModified(), info.metadataChangeTime()});
    registry.clear();  // a font of the earlier file may stand under any name's family
}

bool is_registered(const QString& name)
{
    return FontRegistry::instance().fonts.contains(name);
}

QRawFont font(const QString& name, qreal size)
{
    FontRegistry& registry = FontRegistry::instance();
    const auto key = std::make_pair(name, size);
    const auto found = registry.sized.find(key);
    if (found != registry.sized.end())
        return found->second;

    QFont qt_font(name);
    const auto registered = registry.fonts.constFind(name);
    if (registered != registry.fonts.constEnd()) {
        qt_font.setFamily(registered->family);
        qt_font.setStyleName(registered->style);
    }
    qt_font.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(qt_font);
    raw.setPixelSize(size);
    registry.sized.emplace(key, raw);
    return raw;
}

// The font the system draws a character with that `font` lacks: the text engine's own choice
// among the installed fonts (and the program's own), at the same size. Invalid when no font
// has the character.
QRawFont fallback_font(const QRawFont& font, char32_t code_point)
{
    QHash<char32_t, QRawFont>& known = FontRegistry::instance().fallbacks[font];
    const auto found = known.constFind(code_point);
    if (found != known.constEnd())
        return *found;

    QRawFont fallback;
    QFont qt_font(font.familyName());
    qt_font.setStyleName(font.styleName());
    qt_font.setPixelSize(std::max(1, qRound(font.pixelSize())));
    qt_font.setHintingPreference(QFont::PreferNoHinting);
    QTextLayout layout(QString::fromUcs4(&code_point, 1), qt_font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        QRawFont candidate = run.rawFont();
        // Where no font has the character, the engine draws boxes: no font file behind it, no
        // character map, and no family name to ask for.
        if (!candidate.isValid() || candidate == font || candidate.fontTable("cmap").isEmpty() ||
            candidate.familyName() == font.familyName() ||
            !candidate.supportsCharacter(static_cast<uint>(code_point)))
            continue;
        candidate.setPixelSize(font.pixelSize());
        fallback = candidate;
        break;
    }
    known.insert(code_point, fallback);
    return fallback;
}

const MarkAnchors& mark_anchors(const QRawFont& font)
{
    auto& anchors = FontRegistry::instance().anchors;
    auto found = anchors.find(font);
    if (found == anchors.end())
        found = anchors.insert(font, std::make_shared<const MarkAnchors>(font.fontTable("GPOS")));
    return **found;
}

pdf_glyphs::CharacterGlyphs& character_glyphs(const QRawFont& font)
{
    // One table for each font and size in use; a program that kept asking for new sizes
    // starts afresh rather than growing without end.
    constexpr qsizetype most_tables = 64;
    auto& tables = FontRegistry::instance().character_glyphs;
    auto found = tables.find(font);
    if (found == tables.end()) {
        if (tables.size() >= most_tables)
            tables.clear();
        found = tables.insert(font, std::make_shared<pdf_glyphs::CharacterGlyphs>(font));
    }
    return **found;
}

// ---- Look-ups ------------------------------------------------------------------------------

QStringList font_folders()
{
    return g_font_folders.isEmpty() ? system_font_folders() : g_font_folders;
}

void set_font_folders(const QStringList& folders)
{
    g_font_folders = folders;
}

namespace {

// The files of the font folders by name, as a look-up finds them, with what tells whether the
// folders changed since: every folder and subfolder listed, with its modification time then.
// A file added, removed or renamed anywhere below changes the time of its folder.
struct FolderListing
{
    QStringList folders;
    QHash<QString, QString> paths;  // by file name, case folded: the file a look-up finds
    QList<QPair<QString, QDateTime>> directories;

    bool unchanged(const QStringList& searched) const
    {
        if (folders != searched)
            return false;
        for (const auto& [directory, modified] : directories) {
            if (QFileInfo(directory).lastModified() != modified)
                return false;
        }
        return true;
    }
};

// Lists the folders: earlier folders win; within a folder the first path in sorted order, so
// the choice does not depend on the order the file system lists its entries in. Tells whether
// the listing can be trusted later: a folder changed within the last seconds could change
// again within the resolution of its time stamp, unseen.
FolderListing list_folders(const QStringList& folders, bool& trusted)
{
    const QDateTime started = QDateTime::currentDateTimeUtc();
    FolderListing listing;
    listing.folders = folders;
    trusted = true;
    const auto note_directory = [&](const QString& directory) {
        const QDateTime modified = QFileInfo(directory).lastModified();
        listing.directories.append({directory, modified});
        if (modified.isValid() && modified.secsTo(started) < 2)
            trusted = false;
    };
    for (const QString& folder : folders) {
        note_directory(folder);
        QStringList paths;
        QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo entry = it.fileInfo();
            if (!entry.isDir())
                paths.append(it.filePath());
            else if (!entry.isSymLink())  // the look-up goes into subfolders, not into links
                note_directory(it.filePath());
        }
        paths.sort();
        for (const QString& path : std::as_const(paths)) {
            const QString name = QFileInfo(path).fileName().toCaseFolded();
            if (!listing.paths.contains(name))
                listing.paths.insert(name, path);
        }
    }
    return listing;
}

}  // namespace

QString find_font_file(const QStringList& candidates)
{
    // Every export looks its font up: the folders are listed again only when one of them
    // changed since the last listing.
    static FolderListing known;
    const QStringList folders = font_folders();
    const FolderListing* listing = &known;
    FolderListing fresh;
    if (!known.unchanged(folders)) {
        bool trusted = false;
        fresh = list_folders(folders, trusted);
        known = trusted ? fresh : FolderListing();
        listing = &fresh;
    }
    for (const QString& candidate : candidates) {
        const auto path = listing->paths.constFind(candidate.toCaseFolded());
        if (path == listing->paths.constEnd())
            continue;
        if (listing == &known && !QFileInfo::exists(*path)) {
            // Gone without a change to its folder (a link whose target went): look again.
            known = FolderListing();
            return find_font_file(candidates);
        }
        return *path;
    }
    return QString();
}

QString find_persian_font()
{
    return find_font_file({QStringLiteral("tahoma.ttf"), QStringLiteral("arial.ttf"),
                           QStringLiteral("DejaVuSans.ttf")});
}

QString get_font_path()
{
    const QString path = find_font_file(
        with_dejavu_after({QStringLiteral("tahoma.ttf"), QStringLiteral("segoeui.ttf"),
                           QStringLiteral("arial.ttf")}));
    if (path.isNull())
        throw FontNotFoundError(QStringLiteral("فونت مناسب پیدا نشد."));
    return path;
}

QString register_persian_font()
{
    const QString path = find_font_file(
        with_dejavu_after({QStringLiteral("tahoma.ttf"), QStringLiteral("segoeui.ttf"),
                           QStringLiteral("arial.ttf")}));
    if (path.isNull())
        return standard_font_name;
    register_font_file(path);
    return persian_font_name;
}

void register_font_file(const QString& path)
{
    register_font(persian_font_name, path);
}

}  // namespace pdf_fonts
