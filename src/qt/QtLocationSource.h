#pragma once

#include <QObject>
#include <memory>

#include "platform/Location.h"

class QGeoPositionInfoSource;

namespace qt {

// Positions from QtPositioning (GeoClue on Linux) for the location managers.
// Runs while at least one manager is attached; when the system offers no
// position source nothing arrives (available() tells).
class QtLocationSource final : public QObject, public platform::LocationSource {
 public:
  QtLocationSource();
  ~QtLocationSource() override;

  void attach(platform::LocationManager* manager) override;
  void detach(platform::LocationManager* manager) override;
  bool available() const { return source_ != nullptr; }

 private:
  QGeoPositionInfoSource* source_ = nullptr;
};

}  // namespace qt
