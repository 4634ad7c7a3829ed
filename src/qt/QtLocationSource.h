#pragma once

#include <QObject>
#include <memory>

#include "platform/Location.h"

class QGeoPositionInfo;
class QGeoPositionInfoSource;

namespace qt {

// Positions from QtPositioning (GeoClue on Linux) for the location managers.
// Runs while at least one manager is attached; when the system offers no
// position source nothing arrives (available() tells).
// Each position carries what the system states of it: horizontal accuracy,
// course and speed (unknown: -1) and the time the fix was taken.
class QtLocationSource final : public QObject, public platform::LocationSource {
 public:
  // Metres assumed when the system states no accuracy: a coarse, network
  // based fix, not good enough to start a commentary on foot.
  static constexpr double kUnstatedAccuracy = 100.0;

  QtLocationSource();
  ~QtLocationSource() override;

  // A position as the system reports it, with the time it was taken on the
  // context clock's count of seconds (an older fix the system kept arrives
  // with its own time; one without a time gets the time of arrival).
  static platform::Location toLocation(const QGeoPositionInfo& info);

  void attach(platform::LocationManager* manager) override;
  void detach(platform::LocationManager* manager) override;
  bool available() const { return source_ != nullptr; }

 private:
  QGeoPositionInfoSource* source_ = nullptr;
};

}  // namespace qt
