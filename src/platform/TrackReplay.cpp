#include "platform/TrackReplay.h"

#include <cmath>

#include "platform/MainLoop.h"

namespace platform {
namespace {

// Initial bearing from one point to another, degrees clockwise from north.
double bearing(const Location& from, const Location& to) {
  constexpr double kRad = M_PI / 180.0;
  const double lat1 = from.latitude * kRad, lat2 = to.latitude * kRad;
  const double dLon = (to.longitude - from.longitude) * kRad;
  const double y = std::sin(dLon) * std::cos(lat2);
  const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon);
  const double degrees = std::atan2(y, x) / kRad;
  return degrees < 0 ? degrees + 360 : degrees;
}

// Recorded seconds between two points; one when the track has no usable times.
double recordedGap(const Location& from, const Location& to) {
  const double gap = to.timestamp - from.timestamp;
  return from.timestamp > 0 && to.timestamp > 0 && gap >= 0 ? gap : 1.0;
}

}  // namespace

TrackReplay::TrackReplay(SimulatedLocationSource& source, std::shared_ptr<MainLoop> loop)
    : source_(source), loop_(std::move(loop)) {}

TrackReplay::~TrackReplay() {
  stop();
}

void TrackReplay::start(std::vector<Location> track, double speed) {
  stop();
  track_ = std::move(track);
  next_ = 0;
  speed_ = speed > 0 ? speed : 1.0;
  schedule();
}

void TrackReplay::stop() {
  if (timer_ != 0 && loop_) loop_->cancelTimer(timer_);
  timer_ = 0;
}

void TrackReplay::schedule() {
  if (finished() || !loop_) return;
  const double delay = next_ == 0 ? 0 : recordedGap(track_[next_ - 1], track_[next_]) / speed_;
  timer_ = loop_->addTimer(delay, [this] {
    timer_ = 0;
    deliverNext();
    schedule();
  });
}

void TrackReplay::deliverNext() {
  const std::size_t index = next_++;
  Location location = track_[index];
  bool turned = false;
  if (index > 0) {
    const Location& previous = track_[index - 1];
    const double metres = location.distanceFrom(previous);
    if (metres > 0.5) {
      // What the track recorded wins over what its steps suggest.
      if (location.course < 0) location.course = bearing(previous, location);
      if (location.speed < 0) location.speed = metres / recordedGap(previous, location);
      turned = true;
    }
  }
  location.timestamp = loop_->clock().now();
  source_.deliver(location);
  if (turned) source_.deliverHeading(Heading{location.course, location.course, 5.0, location.timestamp});
}

}  // namespace platform
