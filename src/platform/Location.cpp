#include "platform/Location.h"

#include <algorithm>
#include <cmath>

#include "platform/MainLoop.h"

namespace platform {

double geodesicDistance(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kEarthRadius = 6371008.8;
  constexpr double kRad = M_PI / 180.0;
  const double dLat = (lat2 - lat1) * kRad;
  const double dLon = (lon2 - lon1) * kRad;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2.0 * kEarthRadius * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1.0 - a)));
}

double Location::distanceFrom(const Location& other) const {
  return geodesicDistance(latitude, longitude, other.latitude, other.longitude);
}

LocationManager::LocationManager(std::shared_ptr<LocationSource> source) : source_(std::move(source)) {}

LocationManager::~LocationManager() {
  if (source_) source_->detach(this);
}

void LocationManager::startUpdatingLocation() {
  if (updatingLocation_) return;
  updatingLocation_ = true;
  // The first fix after a (re)start always arrives, however close to the
  // last one delivered: a traveller standing still still learns where he is.
  last_.reset();
  if (source_ && !updatingHeading_) source_->attach(this);
}

void LocationManager::stopUpdatingLocation() {
  updatingLocation_ = false;
  if (source_ && !updatingHeading_) source_->detach(this);
}

void LocationManager::startUpdatingHeading() {
  if (updatingHeading_) return;
  updatingHeading_ = true;
  if (source_ && !updatingLocation_) source_->attach(this);
}

void LocationManager::stopUpdatingHeading() {
  updatingHeading_ = false;
  if (source_ && !updatingLocation_) source_->detach(this);
}

void LocationManager::deliver(const Location& location) {
  if (!updatingLocation_) return;
  if (last_ && distanceFilter > 0 && location.distanceFrom(*last_) < distanceFilter) return;
  auto previous = last_;
  last_ = location;
  if (delegate_) delegate_->didUpdateToLocation(*this, location, previous);
}

void LocationManager::deliverHeading(const Heading& heading) {
  if (updatingHeading_ && delegate_) delegate_->didUpdateHeading(*this, heading);
}

void LocationManager::deliverError(LocationError error) {
  if ((updatingLocation_ || updatingHeading_) && delegate_) delegate_->didFailWithError(*this, error);
}

void LocationSource::attach(LocationManager* manager) {
  std::lock_guard lock(mutex_);
  if (std::find(managers_.begin(), managers_.end(), manager) == managers_.end()) managers_.push_back(manager);
}

void LocationSource::detach(LocationManager* manager) {
  std::lock_guard lock(mutex_);
  managers_.erase(std::remove(managers_.begin(), managers_.end(), manager), managers_.end());
}

std::optional<Location> LocationSource::lastKnown() const {
  std::lock_guard lock(mutex_);
  return lastKnown_;
}

std::vector<LocationManager*> LocationSource::attachedManagers() const {
  std::lock_guard lock(mutex_);
  return managers_;
}

void LocationSource::remember(const Location& location) {
  std::lock_guard lock(mutex_);
  lastKnown_ = location;
}

SimulatedLocationSource::SimulatedLocationSource(std::shared_ptr<MainLoop> loop) : loop_(std::move(loop)) {}

SimulatedLocationSource::~SimulatedLocationSource() {
  stopReplay();
}

void SimulatedLocationSource::deliver(const Location& location) {
  remember(location);
  for (auto* manager : attachedManagers())
    manager->deliver(location);
}

void SimulatedLocationSource::deliverHeading(const Heading& heading) {
  for (auto* manager : attachedManagers())
    manager->deliverHeading(heading);
}

void SimulatedLocationSource::deliverError(LocationError error) {
  for (auto* manager : attachedManagers())
    manager->deliverError(error);
}

void SimulatedLocationSource::setFixedPosition(std::optional<Location> location) {
  fixed_ = std::move(location);
  if (fixed_) remember(*fixed_);
}

void SimulatedLocationSource::attach(LocationManager* manager) {
  LocationSource::attach(manager);
  if (fixed_ && loop_) {
    auto position = *fixed_;
    auto weak = manager->weak_from_this();
    // Delivered from the loop, as a real source would, never inside start().
    loop_->post([weak, position]() {
      if (auto alive = weak.lock()) alive->deliver(position);
    });
  }
}

void SimulatedLocationSource::replay(std::vector<Location> track, double intervalSeconds) {
  stopReplay();
  track_ = std::move(track);
  trackIndex_ = 0;
  if (track_.empty() || !loop_) return;
  replayTimer_ = loop_->addTimer(
      intervalSeconds,
      [this]() {
        if (trackIndex_ >= track_.size()) {
          stopReplay();
          return;
        }
        auto location = track_[trackIndex_++];
        location.timestamp = loop_->clock().now();
        deliver(location);
      },
      true);
}

void SimulatedLocationSource::stopReplay() {
  if (replayTimer_ != 0 && loop_) loop_->cancelTimer(replayTimer_);
  replayTimer_ = 0;
}

}  // namespace platform
