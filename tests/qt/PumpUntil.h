#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

#include "qt/QtShell.h"

namespace qt::testing {

// Runs Qt's events and the shell's main loop until `condition` holds (true)
// or the time-out passes (false): the web engine answers in its own time.
inline bool pumpUntil(QtShell& shell, const std::function<bool()>& condition, int timeoutMs = 30000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeoutMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    shell.pump();
  }
  return true;
}

}  // namespace qt::testing
