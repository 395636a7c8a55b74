#pragma once

class QCoreApplication;

namespace translation {

// Installs Qt's own Persian translation, so the standard buttons (Yes, No, OK, Cancel) of
// every dialog read in Persian. The translation would also turn the whole application right
// to left; the application's direction is therefore set to left to right explicitly, so that
// every window but the main window (which sets right to left itself) keeps that direction.
// Returns false when the translation file is not installed.
bool install_qt_persian(QCoreApplication& app);

} // namespace translation
