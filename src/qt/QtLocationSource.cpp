/*
 * Feeds system positions from QtPositioning to the attached location managers. The constructor
 * asks Qt for a default source and wires its position and error signals to loops over
 * attachedManagers(). Attach starts updates, and detach stops them once no manager is left. Each
 * position is converted by toLocation, remembered and then delivered. An access error reaches
 * managers as Denied, and any other error as LocationUnknown.
 */
#include "qt/QtLocationSource.h"

#include <QGeoPositionInfoSource>
#include <chrono>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Context.h"

namespace qt {
namespace {

// When the fix was taken, on the context clock's count of seconds: a fix the
// system kept from earlier arrives with its own (older) time, so the guide
// can tell it from a fresh one. Without a time, when it arrives.
double clockTime(const QDateTime& taken) {
  const auto& clock = *platform::ctx().clock;
  if (!taken.isValid()) return clock.now();
  const auto wallNow =
      std::chrono::duration_cast<std::chrono::milliseconds>(clock.wallNow().time_since_epoch()).count();
  // The fix's age is wall-clock now minus its taken time, subtracted from the context clock: with
  // now() at 500 s, wall now at 10 000 000 ms and taken at 9 997 000 ms, the fix is 3 s old and
  // gets 497.
  return clock.now() - static_cast<double>(wallNow - taken.toMSecsSinceEpoch()) / 1000.0;
}

}  // namespace

platform::Location QtLocationSource::toLocation(const QGeoPositionInfo& info) {
  platform::Location location;
  location.latitude = info.coordinate().latitude();
  location.longitude = info.coordinate().longitude();
  // A missing altitude comes as NaN and is stored as 0.
  location.altitude = std::isnan(info.coordinate().altitude()) ? 0.0 : info.coordinate().altitude();
  // stated() yields the attribute, or the fallback when the attribute is absent or NaN; course and
  // speed fall back to -1.
  auto stated = [&](QGeoPositionInfo::Attribute attribute, double otherwise) {
    if (!info.hasAttribute(attribute)) return otherwise;
    const double value = info.attribute(attribute);
    return std::isnan(value) ? otherwise : value;
  };
  location.horizontalAccuracy = stated(QGeoPositionInfo::HorizontalAccuracy, kUnstatedAccuracy);
  location.course = stated(QGeoPositionInfo::Direction, -1);
  location.speed = stated(QGeoPositionInfo::GroundSpeed, -1);
  location.timestamp = clockTime(info.timestamp());
  return location;
}

QtLocationSource::QtLocationSource() {
  source_ = QGeoPositionInfoSource::createDefaultSource(this);
  // Without a system source no signals are connected and available() reports false; attach and
  // detach then do only the base class's work.
  if (!source_) return;
  QObject::connect(source_, &QGeoPositionInfoSource::positionUpdated, this,
                   [this](const QGeoPositionInfo& info) {
                     const platform::Location location = toLocation(info);
                     remember(location);
                     for (auto* manager : attachedManagers())
                       manager->deliver(location);
                   });
  QObject::connect(source_, &QGeoPositionInfoSource::errorOccurred, this,
                   [this](QGeoPositionInfoSource::Error error) {
                     const auto code = error == QGeoPositionInfoSource::AccessError
                                           ? platform::LocationError::Denied
                                           : platform::LocationError::LocationUnknown;
                     for (auto* manager : attachedManagers())
                       manager->deliverError(code);
                   });
}

QtLocationSource::~QtLocationSource() {
  if (source_) source_->stopUpdates();
}

void QtLocationSource::attach(platform::LocationManager* manager) {
  LocationSource::attach(manager);
  if (source_) source_->startUpdates();
}

void QtLocationSource::detach(platform::LocationManager* manager) {
  LocationSource::detach(manager);
  if (source_ && attachedManagers().empty()) source_->stopUpdates();
}

}  // namespace qt
