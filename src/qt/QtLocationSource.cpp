#include "qt/QtLocationSource.h"

#include <QGeoPositionInfoSource>
#include <cmath>

#include "platform/Context.h"

namespace qt {

QtLocationSource::QtLocationSource() {
  source_ = QGeoPositionInfoSource::createDefaultSource(this);
  if (!source_) return;
  QObject::connect(
      source_, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
        platform::Location location;
        location.latitude = info.coordinate().latitude();
        location.longitude = info.coordinate().longitude();
        location.altitude = std::isnan(info.coordinate().altitude()) ? 0.0 : info.coordinate().altitude();
        location.horizontalAccuracy = info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)
                                          ? info.attribute(QGeoPositionInfo::HorizontalAccuracy)
                                          : 100.0;
        location.course =
            info.hasAttribute(QGeoPositionInfo::Direction) ? info.attribute(QGeoPositionInfo::Direction) : -1;
        location.speed = info.hasAttribute(QGeoPositionInfo::GroundSpeed)
                             ? info.attribute(QGeoPositionInfo::GroundSpeed)
                             : -1;
        location.timestamp = platform::ctx().clock->now();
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
