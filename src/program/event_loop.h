#pragma once

#include <QByteArray>

// Which event loop runs the program's events on Linux and other systems with X11 or Wayland.
// Qt runs its events through GLib's main loop there, unless told otherwise (QT_NO_GLIB). GLib's
// loop wakes itself with a system call for every event posted to it, and a window's widgets
// post one each as they are made: the daily work report (1,100 widgets) opened in 56 ms with it
// and in 48 ms with Qt's own loop, which wakes once until the events are handled.
// GLib's loop is needed where Qt may draw the system's dialogs with GTK (its platform theme for
// GTK-based desktops: the file dialogs are then GTK windows, which only GLib's loop serves), so
// there it stays.
namespace event_loop {

// What decides: the environment variables QT_QPA_PLATFORMTHEME, XDG_CURRENT_DESKTOP,
// KDE_FULL_SESSION, GNOME_DESKTOP_SESSION_ID and DESKTOP_SESSION, as Qt reads them.
struct Environment
{
    QByteArray platform_theme;
    QByteArray current_desktop;
    QByteArray kde_full_session;
    QByteArray gnome_desktop_session_id;
    QByteArray desktop_session;

    static Environment of_process();
};

// Whether Qt may choose GTK's platform theme in this environment: a platform theme named
// explicitly (any, since it may be GTK's or lean on it), or a desktop that Qt takes for a
// GTK-based one (GNOME, Cinnamon, Unity, MATE, Xfce, LXDE).
bool glib_loop_needed(const Environment& environment);

// Called before the application is made: on systems where Qt can use GLib's loop, and where it
// is not needed, has Qt use its own (QT_NO_GLIB). A choice already in the environment stands.
// Returns whether this chose Qt's own loop.
bool choose_before_application();

// Called once the application is made, with what choose_before_application returned: programs
// started from this one (a PDF viewer) do not inherit the choice.
void keep_choice_to_this_program(bool chosen);

}  // namespace event_loop
