/*
 * Drives a tour against the live app by turning Qt's events and the shell's loop together. pump
 * does one turn, advance spins for wall-clock time, and settle waits for idleness. Time and
 * position come from the installed platform context.
 */
#include "app/TourHost.h"

#include <QApplication>
#include <QElapsedTimer>

#include "platform/Context.h"
#include "qt/QtShell.h"

namespace wandora {
namespace {
// settle gives up and returns false after sixty seconds without two idle turns.
constexpr int kSettleTimeoutMs = 60000;
}

void TourHost::pump() {
  QApplication::processEvents(QEventLoop::AllEvents, 20);
  shell_.pump();
}

void TourHost::advance(double seconds) {
  QElapsedTimer elapsed;
  elapsed.start();
  // The loop pumps in 10 ms slices until the wall-clock span has passed. When seconds is 0 or
  // less, it returns without pumping.
  while (elapsed.elapsed() < seconds * 1000) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    shell_.pump();
  }
}

bool TourHost::settle() {
  QElapsedTimer elapsed;
  elapsed.start();
  // Idle twice in a row, a pump apart, so work posted by the last task counts.
  int quietTurns = 0;
  while (quietTurns < 2) {
    if (elapsed.elapsed() > kSettleTimeoutMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    shell_.pump();
    // Any busy turn resets the count to zero.
    quietTurns = shell_.isIdle() ? quietTurns + 1 : 0;
  }
  return true;
}

double TourHost::now() {
  return platform::ctx().clock->now();
}

platform::SimulatedLocationSource* TourHost::location() {
  // Null when the installed location source is not the simulated one.
  return dynamic_cast<platform::SimulatedLocationSource*>(platform::ctx().locationSource.get());
}

}  // namespace wandora
