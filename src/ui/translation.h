#pragma once

#include <QString>

class QCoreApplication;

namespace translation {

// Installs Qt's own Persian translation, so the standard buttons (Yes, No, OK, Cancel) of
// every dialog read in Persian. It is looked for first in own_folder (the program folder's
// translations/, which a portable copy of the program carries along), then in Qt's
// translation folder of the system. The translation would also turn the whole application
// right to left; the application's direction is therefore set to left to right explicitly, so
// that every window but the main window (which sets right to left itself) keeps that
// direction. Returns false when neither folder holds the translation.
bool install_qt_persian(QCoreApplication& app, const QString& own_folder = QString());

}  // namespace translation
