#include "screens/map/GuideFixFilter.h"

#include <cmath>

#include "geo/Distance.h"

namespace wandora {
namespace {

// Part of the usable-coordinate rule of the location services, and finite.
bool usable(const platform::Location& fix) {
  if (!std::isfinite(fix.latitude) || !std::isfinite(fix.longitude)) return false;
  if (fix.latitude == 0 && fix.longitude == 0) return false;
  return std::abs(fix.latitude) <= 90 && std::abs(fix.longitude) <= 180;
}

// A course the traveller follows: stated (0 to 360) and not standing still.
std::optional<double> courseOf(const platform::Location& fix) {
  if (!std::isfinite(fix.course) || fix.course < 0 || fix.course >= 360) return std::nullopt;
  constexpr double kStandingStill = 0.3;  // m/s; a course below it is noise
  if (std::isfinite(fix.speed) && fix.speed >= 0 && fix.speed < kStandingStill) return std::nullopt;
  return fix.course;
}

}  // namespace

FixUse GuideFixFilter::judge(const platform::Location& fix, double now, double playRadius,
                             double preDownloadRadius, double maxSpeed, GuideFix& judged) {
  if (!usable(fix) || !std::isfinite(fix.horizontalAccuracy) || fix.horizontalAccuracy < 0)
    return FixUse::Ignored;
  judged.world = coordinateOf(fix);
  judged.accuracy = fix.horizontalAccuracy == 0 ? kAssumedAccuracy : fix.horizontalAccuracy;
  // 0 is "no time"; a time before the clock began (negative) is a time all
  // the same, that of a fix taken before the app started.
  const bool timed = std::isfinite(fix.timestamp) && fix.timestamp != 0;
  judged.time = timed && fix.timestamp <= now ? fix.timestamp : now;
  judged.course = courseOf(fix);
  if (now - judged.time > kStaleAfter) return FixUse::Ignored;
  if (judged.accuracy > playRadius)
    return judged.accuracy <= preDownloadRadius ? FixUse::PreDownloadOnly : FixUse::Ignored;
  if (lastTrigger_) {
    const double elapsed = std::max(0.0, judged.time - lastTrigger_->time);
    const double reach =
        maxSpeed * elapsed + kJitterFactor * std::hypot(judged.accuracy, lastTrigger_->accuracy);
    if (distanceBetween(lastTrigger_->world, judged.world) > reach && !jumpPending_) {
      jumpPending_ = true;
      return FixUse::Ignored;
    }
  }
  // Within reach, the first fix, or a jump the traveller really made.
  jumpPending_ = false;
  lastTrigger_ = judged;
  return FixUse::Trigger;
}

void GuideFixFilter::forget() {
  lastTrigger_.reset();
  jumpPending_ = false;
}

}  // namespace wandora
