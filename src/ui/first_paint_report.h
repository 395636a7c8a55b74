#pragma once

#include <chrono>

class QWidget;

// How long the program takes from the start of main until its main window is first drawn,
// measured inside the program for the start-up benchmark. Only when the environment variable
// WORKFORCE_REPORT_STARTUP is set: the program then writes "start to first paint: N ms" to the
// standard error once the window's first paint has been drawn, and with the value "exit" it
// ends there (exit code 0). Unset, nothing is watched.
namespace first_paint_report {

void watch(QWidget& window, std::chrono::steady_clock::time_point started);

}  // namespace first_paint_report
