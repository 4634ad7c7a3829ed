#include "platform/Clock.h"

namespace platform {

double RealClock::now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::chrono::system_clock::time_point RealClock::wallNow() const { return std::chrono::system_clock::now(); }

ManualClock::ManualClock(std::chrono::system_clock::time_point wallStart) : wallStart_(wallStart) {}

double ManualClock::now() const { return seconds_.load(); }

std::chrono::system_clock::time_point ManualClock::wallNow() const {
  auto offset = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(seconds_.load()));
  return wallStart_ + offset;
}

void ManualClock::set(double seconds) { seconds_.store(seconds); }

void ManualClock::advance(double seconds) { seconds_.store(seconds_.load() + seconds); }

}  // namespace platform
