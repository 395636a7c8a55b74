#pragma once

class QCoreApplication;

namespace translation {

// Installs Qt's own Persian translation, so the standard buttons (Yes, No, OK, Cancel) of
// every dialog read in Persian. Returns false when the translation file is not installed.
bool install_qt_persian(QCoreApplication& app);

} // namespace translation
