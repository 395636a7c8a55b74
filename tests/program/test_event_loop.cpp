/*
 * Checks which desktop settings call for GLib's event loop, and that a program without a desktop
 * runs on Qt's own. The table cases pass hand-built environments to the decision function, so the
 * real variables play no part there. The other cases depend on main, which clears the variables,
 * makes the choice before the application exists and hands the result to the test object.
 */
#include "program/event_loop.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QTest>

using event_loop::Environment;

// Lets QtTest keep an Environment in a table column and fetch it back by type.
Q_DECLARE_METATYPE(Environment)

class EventLoopTest : public QObject
{
    Q_OBJECT

public:
    explicit EventLoopTest(bool chosen_at_start) : chosen_at_start_(chosen_at_start) {}

private Q_SLOTS:
    // GLib's loop stays wherever Qt may take GTK's platform theme.
    void glib_loop_needed_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<bool>("needed");
        // Fills just the second field, the desktop name; the other four stay empty, so the name
        // alone decides the result.
        const auto desktop = [](const char* name) { return Environment{{}, name, {}, {}, {}}; };
        QTest::newRow("no desktop") << Environment{} << false;
        QTest::newRow("KDE") << desktop("KDE") << false;
        QTest::newRow("LXQt") << desktop("LXQt") << false;
        QTest::newRow("GNOME") << desktop("GNOME") << true;
        QTest::newRow("a list with GNOME") << desktop("ubuntu:GNOME") << true;
        QTest::newRow("GNOME Classic") << desktop("GNOME-Classic") << true;
        QTest::newRow("lower case") << desktop("gnome") << true;
        QTest::newRow("Cinnamon") << desktop("X-Cinnamon") << true;
        QTest::newRow("MATE") << desktop("MATE") << true;
        QTest::newRow("Xfce") << desktop("XFCE") << true;
        QTest::newRow("LXDE") << desktop("LXDE") << true;
        QTest::newRow("Unity") << desktop("Unity") << true;
        QTest::newRow("any theme named") << Environment{"qt6ct", "KDE", {}, {}, {}} << true;
        QTest::newRow("GTK's theme named") << Environment{"gtk3", {}, {}, {}, {}} << true;
        // Blanks count as no theme named, so KDE decides and the result is false; "qt6ct" with the
        // same desktop gives true.
        QTest::newRow("theme of spaces") << Environment{"  ", "KDE", {}, {}, {}} << false;
        QTest::newRow("older KDE variable") << Environment{{}, {}, "true", {}, {}} << false;
        QTest::newRow("older GNOME variable") << Environment{{}, {}, {}, "deprecated", {}} << true;
        QTest::newRow("session xfce") << Environment{{}, {}, {}, {}, "xfce"} << true;
        QTest::newRow("session plasma") << Environment{{}, {}, {}, {}, "plasma"} << false;
        // The same session as a path is not cut down to its last part: "plasma" gives false, this
        // gives true.
        QTest::newRow("session file")
            << Environment{{}, {}, {}, {}, "/usr/share/xsessions/plasma"} << true;
        // The session name alone would ask for GLib, but a desktop that is named settles the
        // matter first.
        QTest::newRow("desktop before session") << Environment{{}, "KDE", {}, {}, "gnome"} << false;
    }

    void glib_loop_needed()
    {
        QFETCH(Environment, environment);
        QFETCH(bool, needed);
        QCOMPARE(event_loop::glib_loop_needed(environment), needed);
    }

    // This program chose as the program does, without a desktop: Qt's own loop runs it, and
    // the choice is not left in the environment for programs it starts.
    void runs_on_qt_own_loop_where_glib_is_not_needed()
    {
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN) || defined(Q_OS_ANDROID)
        QSKIP("no GLib loop on this system");
#endif
        QVERIFY(chosen_at_start_);
        // Qt's GLib-based dispatchers carry "Glib" in their class names, so the name shows which
        // loop is really in use.
        const QByteArray loop = QAbstractEventDispatcher::instance()->metaObject()->className();
        QVERIFY2(!loop.contains("Glib"), loop.constData());
        QVERIFY(!qEnvironmentVariableIsSet("QT_NO_GLIB"));
        // A call posted to it runs.
        bool ran = false;
        // Queued, so the lambda cannot run inside this call; it needs the loop to deliver it while
        // QTRY_VERIFY waits.
        QMetaObject::invokeMethod(
            this, [&] { ran = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(ran);
    }

    // A choice the user made in the environment stands.
    void choice_in_the_environment_stands()
    {
        // Set but empty still counts as the user's choice: the call returns false and leaves the
        // value alone.
        qputenv("QT_NO_GLIB", "");
        QVERIFY(!event_loop::choose_before_application());
        QCOMPARE(qgetenv("QT_NO_GLIB"), QByteArray());
        qunsetenv("QT_NO_GLIB");
    }

private:
    bool chosen_at_start_;
};

int main(int argc, char** argv)
{
    // The environment of a machine without a desktop, as in the benchmarks.
    for (const char* name : {"QT_NO_GLIB", "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP",
                             "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "DESKTOP_SESSION"})
        qunsetenv(name);
    // Must come before QGuiApplication, whose constructor creates the event dispatcher; a later
    // choice would not change the loop.
    const bool chosen = event_loop::choose_before_application();
    QGuiApplication app(argc, argv);
    event_loop::keep_choice_to_this_program(chosen);
    EventLoopTest test(chosen);
    return QTest::qExec(&test, argc, argv);
}

#include "test_event_loop.moc"
