#pragma once

#include "ui/main_window.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <utility>

// The windows that the main window's menus open, by a short name: the object name of the action
// that opens each and the reference the main window keeps it in. Tests that walk every window
// start here.
using MenuWindow = std::pair<const char*, QPointer<QMainWindow> MainWindow::*>;
const QHash<QString, MenuWindow>& windows_opened_by_menu();
