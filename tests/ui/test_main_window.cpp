/*
 * Drives the main window as a user would, by clicking its buttons and triggering its menu actions,
 * and checks the texts, windows, files and database rows that result. Each test builds its own
 * MainWindow on the program folder held by the fixture, so files and rows that the window must
 * find are put in place first. Message boxes and file dialogs go to the fixture's recorder, which
 * returns queued answers and keeps what was shown, while addresses and documents meant for the
 * desktop end up in one shared catcher. Both windows that are forgotten on closing run through the
 * same two tests, steered by a small table of their differences.
 */
#include "calculations/app_clock.h"
#include "database/backup.h"
#include "database/connection.h"
#include "program/program_folder.h"
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/program_folder.h"
#include "support/widget_actions.h"
#include "ui/main_window.h"
#include "ui/named_widget.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Receives what the program hands to the desktop (web addresses, documents).
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // In order of arrival, so comparing the whole list also proves that nothing was opened twice.
    QList<QUrl> urls;
public Q_SLOTS:
    // QDesktopServices calls this by its name, "open", with one QUrl argument. It therefore has to
    // stay a slot, and a new name must also go into initTestCase().
    void open(const QUrl& url) { urls.append(url); }
};

namespace {

// The two ways of asking for a window that the main window forgets when it is closed.
struct ForgottenWindow
{
    // A pointer to a member, not to a window: `main.*reference` reads the field of whichever
    // MainWindow the test has built. The field is a QPointer, so it turns null by itself when the
    // window is destroyed.
    QPointer<QMainWindow> MainWindow::*reference;
    std::function<void(MainWindow&)> first_request;
    std::function<void(MainWindow&)> second_request;
    // Compared with the meta-object's class name, so the tests need not include the window
    // classes.
    const char* class_name;
    const char* table;    // the table its load reads
    QString new_row_sql;  // adds a row that its table then lists in column 1 as "fresh"
    QString load_failed;  // shown before the failure's text when its load fails
};

// Any name other than "personnel" gives the job position entry, so a third kind of window needs a
// branch of its own here.
ForgottenWindow forgotten_window(const QString& name)
{
    if (name == "personnel")
        return {&MainWindow::personnel_window,
                [](MainWindow& w) {
                    // The dashboard button comes first and the menu action second, so the
                    // personnel rows also prove that both routes lead to the same window.
                    QTest::mouseClick(widget<QPushButton>(w, "personnel_button"), Qt::LeftButton);
                },
                [](MainWindow& w) { widget<QAction>(w, "personnel_action")->trigger(); },
                "PersonnelForm",
                "personnel",
                "INSERT INTO personnel (personnel_code, first_name, last_name) VALUES ('fresh', "
                "'a', 'b')",
                "بارگذاری پرسنل انجام نشد."};
    // Both requests go through the same menu action.
    return {&MainWindow::job_position_window,
            [](MainWindow& w) { widget<QAction>(w, "job_positions_action")->trigger(); },
            [](MainWindow& w) { widget<QAction>(w, "job_positions_action")->trigger(); },
            "JobPositionForm",
            "job_positions",
            "INSERT INTO job_positions (position_name) VALUES ('fresh')",
            "بارگذاری سمتها و تخصصها انجام نشد."};
}

// The rectangle of the image's dark pixels (text drawn dark on a light background).
QRect ink(const QImage& image)
{
    // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. Dark pixels
    // at (3,2) and (5,4) thus end as a rectangle at (3,2), 3 wide and 3 high.
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                found |= QRect(x, y, 1, 1);
    // Still null when no pixel is darker than the limit, which callers can test with isEmpty().
    return found;
}

// Separators are listed as "|", so one list comparison covers the grouping of a menu as well as
// the wording and order of its entries.
QStringList action_texts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

}  // namespace

// The fixture supplies `folder`, the program folder of the running test, and `recorder`, which
// stands in for the dialogs. The catcher is shared by all tests and is emptied in init().
class MainWindowTest : public TestFixture
{
    Q_OBJECT

    UrlCatcher catcher;

private Q_SLOTS:
    void initTestCase()
    {
        // Handlers are registered per URL scheme for the whole process. Without them a test would
        // start a real browser or document viewer.
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QDesktopServices::setUrlHandler("file", &catcher, "open");
    }
    void cleanupTestCase()
    {
        // The handlers point at a member of this object, so they are taken out before it is
        // destroyed.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("file");
    }
    // Qt Test runs this before every test function and again before every data row. It hides the
    // fixture's slot of the same name, so that one has to be called explicitly.
    void init()
    {
        TestFixture::init();
        catcher.urls.clear();
    }

    void window_title_size_and_direction()
    {
        MainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("سیستم حضور و غیاب و گزارش کاری پروژه"));
        // Read before the window is shown, so this is the size the constructor sets and not one
        // adjusted by the desktop.
        QCOMPARE(window.size(), QSize(1100, 700));
        QCOMPARE(window.layoutDirection(), Qt::RightToLeft);
        QVERIFY(window.styleSheet().contains("QMainWindow { background: #f4f6f8; }"));
        QVERIFY(window.styleSheet().contains("QPushButton:pressed { background: #cfd8dc; }"));
    }

    void dashboard_texts_and_grid()
    {
        MainWindow window;
        // This label has two spaces before its last word while the window title has one, and the
        // comparison is exact.
        QCOMPARE(widget<QLabel>(window, "title_label")->text(),
                 QStringLiteral("سیستم حضور و غیاب و گزارش کاری  پروژه"));
        QCOMPARE(widget<QLabel>(window, "title_label")->font().pointSize(), 24);
        QVERIFY(widget<QLabel>(window, "title_label")->font().bold());
        QCOMPARE(widget<QLabel>(window, "subtitle_label")->text(),
                 QStringLiteral("مدیریت پرسنل، حضور و غیاب، پلن کاری و گزارشهای پروژه"));
        QCOMPARE(widget<QLabel>(window, "section_label")->text(), QStringLiteral("دسترسی سریع"));
        // In a right-to-left window Qt mirrors a plain AlignRight to the left edge. AlignAbsolute
        // prevents that, so both flags are required.
        QVERIFY(widget<QLabel>(window, "section_label")
                    ->alignment()
                    .testFlags(Qt::AlignRight | Qt::AlignAbsolute));
        QVERIFY(widget<QLabel>(window, "title_label")->alignment().testFlag(Qt::AlignHCenter));
        QCOMPARE(widget<QLabel>(window, "footer_label")->text(), QStringLiteral("Tolvarin"));
        QCOMPARE(widget<QPushButton>(window, "logo_button")->text(), MainWindow::website_host());
        QCOMPARE(widget<QPushButton>(window, "logo_button")->toolTip(),
                 "ورود به سایت " + MainWindow::website_host());
        QCOMPARE(widget<QPushButton>(window, "logo_button")->cursor().shape(),
                 Qt::PointingHandCursor);

        auto* grid = window.centralWidget()->findChild<QGridLayout*>();
        QVERIFY(grid);
        QCOMPARE(grid->spacing(), 15);
        // Row, column and text of each button. In a right-to-left layout column 0 is the one on
        // the right.
        const QList<std::tuple<int, int, QString>> places{
            {0, 0, "ثبت حضور و غیاب روزانه"},    {0, 1, "مدیریت پلن کاری روزانه"},
            {1, 0, "گزارش روزانه حضور و غیاب"},  {1, 1, "گزارش ماهانه حضور و غیاب"},
            {2, 0, "گزارش چیدمان روزانه پروژه"}, {2, 1, "مدیریت پرسنل"}};
        for (const auto& [row, column, text] : places) {
            // The cast gives null for a widget that is not a push button, which the next check
            // reports before the text is read.
            auto* button = qobject_cast<QPushButton*>(grid->itemAtPosition(row, column)->widget());
            QVERIFY(button);
            QCOMPARE(button->text(), text);
            QVERIFY(button->minimumWidth() >= 300 && button->minimumHeight() >= 75);
        }
    }

    // The heading is drawn whole, even in a window too short for everything: its text leaves
    // as much ink as the same text drawn freely in the same font.
    void quick_access_heading_is_drawn_whole()
    {
        MainWindow window;
        // 200 pixels shorter than the window's own 700, so the layout has to take height away from
        // something.
        window.resize(1100, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel* label = widget<QLabel>(window, "section_label");
        const QFontMetrics metrics(label->font());
        // The larger of two heights is required because a text's bounding rectangle can be taller
        // than the font's nominal line height.
        QVERIFY(label->contentsRect().height() >=
                std::max(metrics.height(), metrics.boundingRect(label->text()).height()));

        // Three label heights leave room around the text so that nothing is cut off. For a label
        // 30 pixels high the image is 90 high with the baseline at 60, leaving 60 pixels above it
        // and 30 below.
        QImage free_text(label->width(), label->height() * 3, QImage::Format_RGB32);
        free_text.fill(Qt::white);
        QPainter painter(&free_text);
        painter.setFont(label->font());
        painter.setPen(Qt::black);
        painter.drawText(QPoint(10, label->height() * 2), label->text());
        painter.end();
        // An empty result would mean that the label drew no text, so it is ruled out before the
        // sizes are compared.
        const QRect drawn = ink(label->grab().toImage());
        QVERIFY(!drawn.isEmpty());
        // Only the sizes can match: the label aligns its text to the right, while the free copy
        // starts at x = 10. A heading clipped at the top or bottom would have fewer ink rows.
        QCOMPARE(drawn.size(), ink(free_text).size());
    }

    void menus_in_order()
    {
        MainWindow window;
        QStringList titles;
        for (const QAction* action : window.menuBar()->actions())
            titles.append(action->text());
        QCOMPARE(titles,
                 QStringList({"پروژه", "پرسنل", "حضور و غیاب", "پلن کاری", "گزارش ها", "تنظیمات"}));
        QCOMPARE(action_texts(widget<QMenu>(window, "project_menu")),
                 QStringList(
                     {"درباره نرم افزار", "|", "پشتیبان‌گیری", "بازیابی از پشتیبان"}));
        QCOMPARE(action_texts(widget<QMenu>(window, "personnel_menu")),
                 QStringList({"مدیریت سمتها و تخصصها", "|", "مدیریت پرسنل"}));
        QCOMPARE(action_texts(widget<QMenu>(window, "attendance_menu")),
                 QStringList({"ثبت حضور و غیاب روزانه", "ورود اطلاعات دستگاه حضور و غیاب"}));
        QCOMPARE(action_texts(widget<QMenu>(window, "work_plan_menu")),
                 QStringList({"مدیریت پلن کاری روزانه"}));
        QCOMPARE(action_texts(widget<QMenu>(window, "reports_menu")),
                 QStringList({"گزارش روزانه حضور و غیاب", "گزارش ماهانه حضور و غیاب",
                              "تایمشیت ماهانه پرسنل", "گزارش چیدمان روزانه پروژه",
                              "ثبت گزارش کار روزانه", "گزارش مرخصی سالانه"}));
        QCOMPARE(action_texts(widget<QMenu>(window, "settings_menu")),
                 QStringList(
                     {"تنظیمات ساعت کاری", "تعطیلات رسمی", "تنظیمات ناحیه کاری", "|", "بستن ماه"}));
        // The search is recursive, so submenus whose parent is one of these menus are covered too.
        for (const QMenu* menu : window.menuBar()->findChildren<QMenu*>())
            for (const QAction* action : menu->actions()) {
                // A shortcut or icon given to any entry fails here, even if the texts above still
                // match.
                QVERIFY(action->shortcut().isEmpty());
                QVERIFY(action->icon().isNull());
            }
    }

    // With the data beside the executable, "درباره نرم افزار" opens the guide at once. With the
    // data in the user's folder, or a second database left unused, it first names the program,
    // its version (the build's one version number) and where the database and its daily copies
    // are, and asks whether to open the guide.
    void about_says_the_version_and_where_the_data_lives_data()
    {
        QTest::addColumn<bool>("beside");          // a database beside the executable
        QTest::addColumn<bool>("in_user_folder");  // a database in the user's data folder
        // Tells which folder the expected database and backup paths are built from.
        QTest::addColumn<bool>("user_folder_used");
        QTest::newRow("user's data folder") << false << true << true;
        // Both files exist in this row, so the message must also name the one left unused.
        QTest::newRow("both: the one beside wins") << true << true << false;
    }
    void about_says_the_version_and_where_the_data_lives()
    {
        QFETCH(bool, beside);
        QFETCH(bool, in_user_folder);
        QFETCH(bool, user_folder_used);
        QTemporaryDir user_folder;
        // The file has the same name in either folder, so only the folder tells the two databases
        // apart.
        const QString user_database = QDir(user_folder.path()).filePath("attendance.db");
        if (beside)
            QVERIFY(QFile::copy(WORKFORCE_TEMPLATE_DB, folder->database_path()));
        if (in_user_folder)
            QVERIFY(QFile::copy(WORKFORCE_TEMPLATE_DB, user_database));
        // Called once the copies are on disk and before the window is built, so that the choice of
        // folder is made with this row's files present.
        program_folder::locate(folder->path(), user_folder.path());

        // In the first row this is the temporary user folder, in the second the program's own
        // folder, and both paths in the text follow it.
        const QString data = user_folder_used ? user_folder.path() : folder->path();
        QString expected = QStringLiteral("سیستم حضور و غیاب و گزارش کاری پروژه\nنسخهٔ ") +
                           QStringLiteral(WORKFORCE_PROJECT_VERSION) +
                           QStringLiteral("\n\nپایگاه داده:\n") +
                           QDir(data).filePath("attendance.db") +
                           QStringLiteral("\nنسخه‌های پشتیبان خودکار:\n") +
                           QDir(data).filePath("backups");
        // Only the second row gets this part. It names the database beside the program first, as
        // the one in use, and then the one in the user's folder.
        if (beside && in_user_folder)
            expected +=
                QStringLiteral("\n\nدو پایگاه داده پیدا شد. برنامه با پایگاه دادهٔ کنار فایل "
                               "برنامه کار می‌کند:\n") +
                folder->database_path() +
                QStringLiteral(
                    "\nپایگاه دادهٔ پوشهٔ کاربر به کار نمی‌رود "
                    "و "
                    "دست‌نخورده "
                    "می‌ماند:\n") +
                user_database;
        expected += QStringLiteral("\n\nراهنمای برنامه باز شود؟");

        MainWindow window;
        widget<QAction>(window, "about_action")->trigger();  // unanswered: No
        // said() gives each message as "kind | title | text", so this also proves that the
        // question was the only message.
        QCOMPARE(said(*recorder), QStringList({"question | درباره نرم افزار | " + expected}));
        // The answer No must leave the guide unopened.
        QVERIFY(catcher.urls.isEmpty());
    }

    // The fixture's ordinary folder calls for no question about the data, so the action goes
    // straight to the guide and reports that it is missing.
    void about_without_document_warns()
    {
        MainWindow window;
        widget<QAction>(window, "about_action")->trigger();
        // Checked first because last() needs a message to return.
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(recorder->last().kind, dialogs::Kind::Warning);
        QCOMPARE(recorder->last().title, QStringLiteral("راهنمای نرم افزار"));
        QCOMPARE(recorder->last().text,
                 QStringLiteral(
                     "فایل about.pdf پیدا نشد.\n\nفایل راهنما را در پوشه reports قرار دهید."));
        QVERIFY(catcher.urls.isEmpty());
    }

    void about_hands_the_document_to_the_desktop()
    {
        QVERIFY(QDir(folder->path()).mkdir("reports"));
        const QString about = QDir(folder->path()).filePath("reports/about.pdf");
        QFile file(about);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A header line is enough, since the catcher only receives the file's address and nothing
        // reads the content.
        file.write("%PDF-1.4\n");
        file.close();

        MainWindow window;
        widget<QAction>(window, "about_action")->trigger();
        // Neither a question nor a warning may come before the guide in this case.
        QVERIFY(recorder->empty());
        QCOMPARE(catcher.urls, QList<QUrl>({QUrl::fromLocalFile(about)}));
    }

    // With a database beside the executable and another in the user's data folder, the
    // program says once, after its window is shown, which one it uses; with one, nothing.
    void two_databases_are_reported_once_data()
    {
        QTest::addColumn<bool>("in_user_folder");
        QTest::newRow("one database") << false;
        QTest::newRow("two databases") << true;
    }
    void two_databases_are_reported_once()
    {
        QFETCH(bool, in_user_folder);
        QTemporaryDir user_folder;
        QVERIFY(QFile::copy(WORKFORCE_TEMPLATE_DB, folder->database_path()));
        // The database beside the program exists in both rows, so only the second file decides
        // whether a warning is due.
        if (in_user_folder)
            QVERIFY(QFile::copy(WORKFORCE_TEMPLATE_DB,
                                QDir(user_folder.path()).filePath("attendance.db")));
        program_folder::locate(folder->path(), user_folder.path());
        MainWindow window;
        window.show();
        // The call may only schedule the warning. A message box opened directly here would already
        // be in the recorder at the next check.
        window.report_unused_database();
        QVERIFY(recorder->empty());  // not before the window is up
        // The second pass gives work that was queued during the first one a chance to run.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QStringList expected = in_user_folder
                                         ? QStringList{"warning | دو پایگاه داده | " +
                                                       program_folder::unused_database_text()}
                                         : QStringList{};
        QCOMPARE(said(*recorder), expected);
        // The expected text above comes from the program's own function, so the path of the unused
        // database is checked separately.
        if (in_user_folder)
            QVERIFY(
                recorder->last().text.contains(QDir(user_folder.path()).filePath("attendance.db")));
    }

    // A copy of the database to the chosen file, proposed under today's Jalali date; a
    // cancelled dialog does nothing.
    void backup_from_the_project_menu()
    {
        app_clock::set_fixed_today(QDate(2026, 12, 15));  // 1405/09/24
        folder->execute("INSERT INTO work_areas (area_name) VALUES ('بلوک A')");
        const QString target = QDir(folder->path()).filePath("copy.db");
        MainWindow window;
        // Used up in order, one for each file dialog: the empty name is a cancelled dialog, and
        // the second request gets the target.
        recorder->file_names = {QString(), target};
        widget<QAction>(window, "backup_action")->trigger();
        QVERIFY(recorder->empty());
        widget<QAction>(window, "backup_action")->trigger();
        // Only the file name is compared, so the proposed folder is left open. The Jalali date
        // 1405/09/24 appears with hyphens, because a slash would separate folders. value(0) gives
        // an empty string if no path was proposed, which fails the comparison.
        QCOMPARE(QFileInfo(recorder->suggested_paths.value(0)).fileName(),
                 QStringLiteral("workforce-1405-09-24.db"));
        QCOMPARE(
            said(*recorder),
            QStringList(
                {"information | پشتیبان‌گیری | نسخه پشتیبان ساخته و "
                 "بررسی "
                 "شد:\n" +
                 target + "\n\nپایگاه داده:\n" + folder->database_path() +
                 "\nنسخه‌های پشتیبان خودکار:\n" +
                 QDir(folder->path()).filePath("backups")}));
        // QFileInfo gives size 0 for a file that does not exist, so this covers both a missing and
        // an empty copy.
        QVERIFY(QFileInfo(target).size() > 0);

        // A folder that cannot take the copy: the failure is shown.
        recorder->clear();
        // The folder "missing" is never created, so the copy has nowhere to be written.
        recorder->file_names = {QDir(folder->path()).filePath("missing/copy.db")};
        widget<QAction>(window, "backup_action")->trigger();
        QCOMPARE(recorder->last().kind, dialogs::Kind::Critical);
        // Only the opening is compared, because the rest is the reason for the failure.
        QVERIFY(recorder->last().text.startsWith(
            QStringLiteral("پشتیبان‌گیری انجام نشد.\n\n")));
    }

    // A chosen copy replaces the database after the user's word; the open windows are closed,
    // and open again on what is now stored.
    void restore_from_the_project_menu()
    {
        folder->execute("INSERT INTO work_areas (area_name) VALUES ('بلوک A')");
        const QString copy = QDir(folder->path()).filePath("copy.db");
        // Written between the two inserts, so the copy holds one area and the live database two.
        // The number of areas then shows which of them is in use.
        backup::write_backup(copy);
        folder->execute("INSERT INTO work_areas (area_name) VALUES ('بلوک B')");
        MainWindow window;
        // Opened before the restore so that there is a window for it to close.
        widget<QAction>(window, "work_settings_action")->trigger();
        QVERIFY(window.work_settings_window);

        // One name for each of the two attempts below. No answer is queued yet, so the first
        // attempt stops at the question.
        recorder->file_names = {copy, copy};
        widget<QAction>(window, "restore_action")->trigger();  // unanswered: No
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(recorder->last().kind, dialogs::Kind::Question);
        // Restoring overwrites current data, so pressing Enter by habit must not confirm it.
        QVERIFY(recorder->last().default_button == dialogs::Default::No);
        QVERIFY(recorder->last().text.contains(QDir(folder->path()).filePath("backups")));
        // After the refusal both areas are still stored, so the question comes before anything is
        // replaced.
        QCOMPARE(folder->scalar("SELECT count(*) FROM work_areas").toInt(), 2);

        recorder->clear();
        // The file for this attempt is the second name queued above, so only the confirmation has
        // to be added.
        recorder->answers = {true};
        widget<QAction>(window, "restore_action")->trigger();
        QCOMPARE(recorder->last().kind, dialogs::Kind::Information);
        QVERIFY(recorder->last().text.startsWith(
            QStringLiteral("اطلاعات برنامه از نسخه پشتیبان بازیابی شد.")));
        // group_concat joins all names into one string, so a second area left over from before the
        // restore would show up here after a comma.
        QCOMPARE(folder->scalar("SELECT group_concat(area_name) FROM work_areas").toString(),
                 QStringLiteral("بلوک A"));
        // Checked without running the event loop, so the reference must already be empty when the
        // action returns.
        QVERIFY(!window.work_settings_window);
        widget<QAction>(window, "work_settings_action")->trigger();
        QVERIFY(window.work_settings_window);
    }

    void logo_button_opens_the_web_site()
    {
        MainWindow window;
        QTest::mouseClick(widget<QPushButton>(window, "logo_button"), Qt::LeftButton);
        // The address is built from the same website_host() that labels the button, so text and
        // target cannot drift apart unnoticed.
        QCOMPARE(catcher.urls, QList<QUrl>({QUrl("https://" + MainWindow::website_host())}));
    }

    void logo_is_looked_for_beside_the_program_then_in_resources()
    {
        const QString beside = QDir(folder->path()).filePath("logo.png");
        const QString in_resources = QDir(folder->resource_folder()).filePath("logo.png");
        {
            // Each step builds a new window after the files have changed, so the icon belongs to
            // the files present at that step.
            MainWindow window;
            // The resource path is returned even though no file exists there yet, so a returned
            // path does not mean that there is a logo.
            QCOMPARE(window.get_logo_path(), in_resources);
            QVERIFY(widget<QPushButton>(window, "logo_button")
                        ->icon()
                        .isNull());  // missing everywhere: text only
            QCOMPARE(widget<QPushButton>(window, "logo_button")->text(),
                     MainWindow::website_host());
        }
        QVERIFY(QFile::copy(WORKFORCE_LOGO, in_resources));
        {
            MainWindow window;
            QCOMPARE(window.get_logo_path(), in_resources);
            QVERIFY(!widget<QPushButton>(window, "logo_button")->icon().isNull());
            QCOMPARE(widget<QPushButton>(window, "logo_button")->iconSize(), QSize(80, 80));
        }
        // Now both places hold a logo, and the one beside the program has to win.
        QVERIFY(QFile::copy(WORKFORCE_LOGO, beside));
        MainWindow window;
        QCOMPARE(window.get_logo_path(), beside);
    }

    void forgotten_windows_are_reused_while_open_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("personnel") << "personnel";
        QTest::newRow("job positions") << "job positions";
    }
    void forgotten_windows_are_reused_while_open()
    {
        QFETCH(QString, window);
        const ForgottenWindow kind = forgotten_window(window);
        MainWindow main;
        QVERIFY(widget<QPushButton>(main, "personnel_button")->isEnabled());
        QVERIFY(widget<QAction>(main, "personnel_action")->isEnabled());
        QVERIFY(widget<QAction>(main, "job_positions_action")->isEnabled());

        kind.first_request(main);
        // A second QPointer to the same window. It lets the test see the window being destroyed
        // independently of the main window's own field.
        QPointer<QMainWindow> first = main.*kind.reference;
        QVERIFY(first);
        QCOMPARE(first->metaObject()->className(), kind.class_name);
        QCOMPARE(first->parentWidget(), &main);
        // A widget with a parent is normally embedded in it. This one must be a separate window,
        // while the parent still owns it.
        QVERIFY(first->isWindow());
        QVERIFY(first->isVisible());
        auto* table = first->findChild<QTableWidget*>("table");
        // Confirms that "fresh" is not there to begin with, otherwise the later checks for it
        // would prove nothing.
        QVERIFY(!column_texts(table, 1).contains("fresh"));

        // A second request shows the same window as the user left it, without reloading.
        folder->execute(kind.new_row_sql);
        // Hidden, not closed: the window stays alive, so the next request has to show it again and
        // not build another.
        first->hide();
        kind.second_request(main);
        QCOMPARE((main.*kind.reference).data(), first.data());
        QVERIFY(first->isVisible());
        // The row is in the database by now, so its absence shows that the table was not read
        // again.
        QVERIFY(!column_texts(table, 1).contains("fresh"));

        // Closed, it is forgotten: the next request builds a new window that loads afresh.
        first->close();
        // Deletion after closing may wait for the event loop, so the check is repeated while
        // events are processed, until the pointer is null or the time runs out.
        QTRY_VERIFY(!first);
        QVERIFY(!(main.*kind.reference));
        kind.second_request(main);
        QPointer<QMainWindow> second = main.*kind.reference;
        QVERIFY(second);
        QVERIFY(second->isVisible());
        // The same row that was missing from the reused window proves that the new one has read
        // the table again.
        QVERIFY(column_texts(second->findChild<QTableWidget*>("table"), 1).contains("fresh"));
        // No message may have appeared at any step, so both loads succeeded.
        QVERIFY(recorder->empty());
    }

    void a_window_that_fails_to_load_does_not_open_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("personnel") << "personnel";
        QTest::newRow("job positions") << "job positions";
    }
    void a_window_that_fails_to_load_does_not_open()
    {
        QFETCH(QString, window);
        const ForgottenWindow kind = forgotten_window(window);
        // The table goes before the request, so the load's own query fails. The rest of the
        // database stays usable and the main window still opens.
        folder->execute(QStringLiteral("DROP TABLE ") + kind.table);
        MainWindow main;
        kind.first_request(main);

        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(kind_name(recorder->last().kind), kind_name(dialogs::Kind::Critical));
        QCOMPARE(recorder->last().title, QStringLiteral("خطا"));
        // The program's sentence, an empty line, then SQLite's own message, which for the first
        // row ends in "no such table: personnel".
        QCOMPARE(recorder->last().text,
                 kind.load_failed + QStringLiteral("\n\nno such table: ") + kind.table);
        QVERIFY(!(main.*kind.reference));
        // An empty reference alone would not exclude a failed window that lives on as a hidden
        // child, so the children are searched as well.
        QVERIFY(main.findChildren<QMainWindow*>().isEmpty());
    }

    void logo_from_source_is_in_the_project_root()
    {
        // The fixture's folder is released before the other is created, so that two program
        // folders are never set up at the same time.
        folder.reset();
        TestProgramFolder source(TestProgramFolder::Mode::FromSource);
        MainWindow window;
        // Run from source, the logo is expected directly in the root and not in the resource
        // folder.
        QCOMPARE(window.get_logo_path(), QDir(source.path()).filePath("logo.png"));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
