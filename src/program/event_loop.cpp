/*
 * Reads the desktop's environment variables to decide whether Qt can leave GLib's event loop, and
 * tells Qt through the environment too. The variable must be set before the application object
 * creates its loop and is removed afterwards. The returned bool links both steps: it records
 * whether this program set it.
 */
#include "program/event_loop.h"

#include <QList>
#include <QtGlobal>

namespace event_loop {

namespace {

const char* const kChoice = "QT_NO_GLIB";

}  // namespace

Environment Environment::of_process()
{
    return Environment{qgetenv("QT_QPA_PLATFORMTHEME"), qgetenv("XDG_CURRENT_DESKTOP"),
                       qgetenv("KDE_FULL_SESSION"), qgetenv("GNOME_DESKTOP_SESSION_ID"),
                       qgetenv("DESKTOP_SESSION")};
}

bool glib_loop_needed(const Environment& environment)
{
    if (!environment.platform_theme.trimmed().isEmpty())
        return true;

    // The desktop as Qt finds it: XDG_CURRENT_DESKTOP (a list), else the older variables.
    QList<QByteArray> desktops;
    if (!environment.current_desktop.isEmpty()) {
        // "ubuntu:GNOME" becomes UBUNTU and GNOME; one match is enough.
        desktops = environment.current_desktop.toUpper().split(':');
    } else if (!environment.kde_full_session.isEmpty()) {
        desktops = {QByteArrayLiteral("KDE")};
    } else if (!environment.gnome_desktop_session_id.isEmpty()) {
        desktops = {QByteArrayLiteral("GNOME")};
    } else if (environment.desktop_session.contains('/')) {
        return true;  // a session file, whose desktop Qt reads from it: taken as GTK-based
    } else {
        // With all the variables empty this is one empty name, which matches nothing, so the
        // result is false.
        desktops = {environment.desktop_session.toUpper()};
    }
    static const QList<QByteArray> gtk_based{"GNOME", "X-CINNAMON", "CINNAMON", "UNITY",
                                             "MATE",  "XFCE",       "LXDE"};
    // The hyphen lets GNOME-CLASSIC match GNOME, but not GNOMEX.
    for (const QByteArray& desktop : std::as_const(desktops))
        for (const QByteArray& gtk : gtk_based)
            if (desktop.trimmed() == gtk || desktop.trimmed().startsWith(gtk + '-'))
                return true;
    return false;
}

bool choose_before_application()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Even an empty value counts as set.
    if (qEnvironmentVariableIsSet(kChoice) || glib_loop_needed(Environment::of_process()))
        return false;
    qputenv(kChoice, "1");
    return true;
#else
    return false;  // no GLib loop to leave
#endif
}

void keep_choice_to_this_program(bool chosen)
{
    // A value that was there before start-up stays for child programs.
    if (chosen)
        qunsetenv(kChoice);
}

}  // namespace event_loop
