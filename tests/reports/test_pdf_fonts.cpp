/*
 * Checks which font file the PDF code picks for Persian text and what ends up registered as
 * PersianFont. Temporary folders holding copies of two fonts stand in for the system's font
 * folders, so the daily project, daily work and timesheet look-ups can be compared on the same
 * files. Further cases cover replacing a registered font, unreadable files, changes to a folder
 * already listed and the return to the system folders. A FontFolder redirects the look-ups while
 * it lives, so it must exist before the first call and outlast the last. Registered fonts outlive
 * a test function, so a case cannot assume that PersianFont is still unset.
 */
#include "reports/daily_project_pdf.h"
#include "reports/daily_work_report_pdf.h"
#include "reports/pdf_document.h"
#include "reports/pdf_fonts.h"
#include "reports/timesheet_pdf.h"
#include "support/font_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#ifndef Q_OS_WIN
#include <utime.h>
#endif

namespace {

using Files = QList<QPair<QString, QString>>;

QString file_name(const QString& path)
{
    return path.isNull() ? QString() : QFileInfo(path).fileName();
}

// The family of the font that PersianFont stands for now.
QString persian_family()
{
    return pdf_fonts::font(pdf_fonts::persian_font_name, 12).familyName();
}

// Dates the folder's modification back by an hour, as for a font folder left alone since.
bool age_folder(const QString& folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    // The caller turns false into a skipped test, not a failed one.
    return false;
#else
    // An hour leaves a clear gap to the time the system gives the folder when an entry in it
    // changes, even where folder times are coarse.
    const time_t hour_ago = QDateTime::currentSecsSinceEpoch() - 3600;
    const utimbuf times{hour_ago, hour_ago};
    // The encoded name is a temporary that lives until the whole expression ends, so its pointer
    // stays valid during the call. utime returns 0 on success.
    return utime(QFile::encodeName(folder).constData(), &times) == 0;
#endif
}

}  // namespace

class PdfFontsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each look-up against a font folder: the file it finds (empty: none or failure) and
    // the font the timesheet registers. Copies of the sans font stand for most candidates,
    // the serif one for segoeui.ttf, so the registered file can be told by its family.
    void look_ups_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("daily_project");  // find_persian_font
        QTest::addColumn<QString>("daily_work");     // get_font_path
        QTest::addColumn<QString>("timesheet");      // register_persian_font: name returned
        QTest::addColumn<QString>("registered_family");

        const QString sans = FontFolder::sans();
        const QString serif = FontFolder::serif();
        const QString persian = QStringLiteral("PersianFont");
        const QString helvetica = QStringLiteral("Helvetica");

        QTest::newRow("only arial") << Files{{"arial.ttf", sans}} << "arial.ttf"
                                    << "arial.ttf" << persian << "DejaVu Sans";
        // The daily project look-up does not accept segoeui.ttf and finds nothing, while the other
        // two take it.
        QTest::newRow("only segoeui") << Files{{"segoeui.ttf", serif}} << ""
                                      << "segoeui.ttf" << persian << "DejaVu Serif";
        // With no candidate the three differ: a null path, an exception, and the name Helvetica
        // with nothing to check in the registry.
        QTest::newRow("none") << Files{} << ""
                              << "" << helvetica << "";
#ifdef Q_OS_WIN
        // Left empty, this makes look_ups expect the exception from get_font_path.
        const QString daily_work_dejavu;  // the listed candidates only
        const QString timesheet_dejavu = helvetica;
        const QString timesheet_family;
#else
        const QString daily_work_dejavu =
            QStringLiteral("DejaVuSans.ttf");  // after the listed ones
        const QString timesheet_dejavu = persian;
        const QString timesheet_family = QStringLiteral("DejaVu Sans");
#endif
        QTest::newRow("only DejaVuSans")
            << Files{{"DejaVuSans.ttf", sans}} << "DejaVuSans.ttf" << daily_work_dejavu
            << timesheet_dejavu << timesheet_family;
        // Only tahoma.ttf holds the serif font here, so the family DejaVu Serif proves that it won
        // over both others.
        QTest::newRow("tahoma first")
            << Files{{"DejaVuSans.ttf", sans}, {"arial.ttf", sans}, {"tahoma.ttf", serif}}
            << "tahoma.ttf"
            << "tahoma.ttf" << persian << "DejaVu Serif";
        // The same two files give different answers: arial.ttf for the daily project, which passes
        // over segoeui.ttf, and segoeui.ttf for the others.
        QTest::newRow("segoeui before arial")
            << Files{{"arial.ttf", sans}, {"segoeui.ttf", serif}} << "arial.ttf"
            << "segoeui.ttf" << persian << "DejaVu Serif";
        // The order of candidates outweighs depth: an Arial two folders down beats DejaVuSans.ttf
        // at the top. The path found keeps the spelling on disk. The fonts are swapped, so DejaVu
        // Sans now points to the Arial file.
        QTest::newRow("names without case, below subfolders")
            << Files{{"DejaVuSans.ttf", serif}, {"sub/deeper/ARIAL.TTF", sans}} << "ARIAL.TTF"
            << "ARIAL.TTF" << persian << "DejaVu Sans";
    }

    void look_ups()
    {
        // QFETCH is a macro and would split a type at its comma, hence the alias Files.
        QFETCH(Files, files);
        QFETCH(QString, daily_project);
        QFETCH(QString, daily_work);
        QFETCH(QString, timesheet);
        QFETCH(QString, registered_family);
        FontFolder folder(files);

        QCOMPARE(file_name(daily_project_pdf::find_persian_font()), daily_project);
        // A null string compares equal to an empty one, so the comparison above cannot tell them
        // apart; this pins the result to null.
        if (daily_project.isEmpty())
            QVERIFY(daily_project_pdf::find_persian_font().isNull());

        if (daily_work.isEmpty()) {
            try {
                daily_work_report_pdf::get_font_path();
                QFAIL("no font, yet a path");
            } catch (const FontNotFoundError& error) {
                // what() gives bytes, decoded as UTF-8 to compare the Persian message. An
                // exception of another type is not caught here and fails the test.
                QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("فونت مناسب پیدا نشد."));
            }
        } else {
            QCOMPARE(file_name(daily_work_report_pdf::get_font_path()), daily_work);
        }

        // Start from the other family, so the family afterwards shows what was registered.
        pdf_fonts::register_font(pdf_fonts::persian_font_name,
                                 registered_family == QStringLiteral("DejaVu Serif")
                                     ? FontFolder::sans()
                                     : FontFolder::serif());
        // For "only arial" the serif font was registered just before, so a call that returned
        // PersianFont without registering anything would leave DejaVu Serif and fail the family
        // check below.
        QCOMPARE(timesheet_pdf::register_persian_font(), timesheet);
        if (!registered_family.isEmpty())
            QCOMPARE(persian_family(), registered_family);
    }

    void later_registration_replaces_earlier()
    {
        pdf_fonts::register_font(QStringLiteral("PersianFont"), FontFolder::sans());
        QCOMPARE(persian_family(), QStringLiteral("DejaVu Sans"));
        pdf_fonts::register_font(QStringLiteral("PersianFont"), FontFolder::serif());
        QCOMPARE(persian_family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(pdf_fonts::is_registered(QStringLiteral("PersianFont")));

        // The same file again, after another font was copied over it.
        FontFolder folder({{QStringLiteral("arial.ttf"), FontFolder::sans()}});
        const QString arial = folder.file_path(QStringLiteral("arial.ttf"));
        pdf_fonts::register_font(QStringLiteral("PersianFont"), arial);
        QCOMPARE(persian_family(), QStringLiteral("DejaVu Sans"));
        // QFile::copy does not overwrite, so the old file has to go first. The path stays the same
        // while the content changes from sans to serif, so a font remembered by path alone would
        // still report DejaVu Sans.
        QVERIFY(QFile::remove(arial));
        QVERIFY(QFile::copy(FontFolder::serif(), arial));
        pdf_fonts::register_font(QStringLiteral("PersianFont"), arial);
        QCOMPARE(persian_family(), QStringLiteral("DejaVu Serif"));
    }

    void unreadable_font_file_fails_registration()
    {
        FontFolder folder;
        folder.add_broken(QStringLiteral("tahoma.ttf"));
        // Only existence counts for the look-ups ...
        QCOMPARE(file_name(daily_project_pdf::find_persian_font()), QStringLiteral("tahoma.ttf"));
        QCOMPARE(file_name(daily_work_report_pdf::get_font_path()), QStringLiteral("tahoma.ttf"));
        // ... registering it fails.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, timesheet_pdf::register_persian_font());
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            pdf_fonts::register_font(QStringLiteral("X"), folder.file_path("tahoma.ttf")));
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            pdf_fonts::register_font(QStringLiteral("X"), folder.file_path("missing.ttf")));
        // Neither failed attempt may leave an entry behind. This needs a name that no other test
        // here registers.
        QVERIFY(!pdf_fonts::is_registered(QStringLiteral("X")));
    }

    // A look-up in folders that were listed before and did not change since reuses that
    // listing; any file added, removed or renamed in a folder or subfolder is seen.
    void look_up_sees_changes_to_listed_folders_data()
    {
        // Both names set mean a rename, one alone a removal or a copy, and neither leaves the
        // folders untouched.
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing changed") << ""
                                         << ""
                                         << "arial.ttf";
        QTest::newRow("better file added") << ""
                                           << "tahoma.ttf"
                                           << "tahoma.ttf";
        // Adding a file here changes the time of sub but not that of the folder above, so checking
        // only the top folder would still give arial.ttf.
        QTest::newRow("better file added in a subfolder") << ""
                                                          << "sub/tahoma.ttf"
                                                          << "tahoma.ttf";
        QTest::newRow("found file removed") << "arial.ttf"
                                            << ""
                                            << "DejaVuSans.ttf";
        // The file moves to a name that no look-up wants, which leaves DejaVuSans.ttf in the same
        // subfolder as the best match.
        QTest::newRow("found file renamed") << "arial.ttf"
                                            << "sub/other.ttf"
                                            << "DejaVuSans.ttf";
    }

    void look_up_sees_changes_to_listed_folders()
    {
        QFETCH(QString, removed);
        QFETCH(QString, added);
        QFETCH(QString, expected);
        FontFolder folder(
            {{"arial.ttf", FontFolder::sans()}, {"sub/DejaVuSans.ttf", FontFolder::sans()}});
        // Creating the files sets the folder times, so ageing comes after that, and before the
        // first look-up so that it meets the old times.
        if (!age_folder(folder.path()) || !age_folder(folder.file_path("sub")))
            QSKIP("folder times cannot be set here");
        // This first look-up lists both folders; the one after the change must not answer from
        // that listing if it is out of date.
        QCOMPARE(file_name(daily_project_pdf::find_persian_font()), QStringLiteral("arial.ttf"));

        if (!removed.isEmpty() && !added.isEmpty())
            QVERIFY(QFile::rename(folder.file_path(removed), folder.file_path(added)));
        else if (!removed.isEmpty())
            QVERIFY(QFile::remove(folder.file_path(removed)));
        else if (!added.isEmpty())
            QVERIFY(QFile::copy(FontFolder::serif(), folder.file_path(added)));
        QCOMPARE(file_name(daily_project_pdf::find_persian_font()), expected);
    }

    void system_folders_by_default()
    {
        {
            // The inner scope ends the redirection before the system folders are checked.
            FontFolder folder;
            QCOMPARE(pdf_fonts::font_folders(), QStringList{folder.path()});
        }
        // Debian's fonts-dejavu-core puts DejaVuSans.ttf below /usr/share/fonts.
        QVERIFY(pdf_fonts::font_folders().contains(QStringLiteral("/usr/share/fonts")));
        // Asked for in another case, the file is still found, under its name on disk.
        QCOMPARE(file_name(pdf_fonts::find_font_file({QStringLiteral("dejavusans.TTF")})),
                 QStringLiteral("DejaVuSans.ttf"));
    }
};

// QTEST_MAIN also creates the application object that Qt's font classes need. The moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(PdfFontsTest)
#include "test_pdf_fonts.moc"
