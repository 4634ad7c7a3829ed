#pragma once

#include <memory>
#include <vector>

#include "geo/Coordinate.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "store/records/WDRHotspot.h"
#include "ui/MapView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// An activity's sign-in points on a map with the traveller's position,
// centred where the traveller is when he is in the current city, else on
// the city.
class WDRActivityMapController : public ui::ViewController, private ui::MapViewDelegate {
 public:
  WDRActivityMapController(AppContext& app, std::vector<WDRHotspot> hotspotList);
  ~WDRActivityMapController() override;

  void viewDidLoad() override;

 private:
  void showPoints(Coordinate centre);
  std::shared_ptr<ui::AnnotationView> viewForAnnotation(
      ui::MapView&, const std::shared_ptr<ui::Annotation>& annotation) override;

  AppContext& app_;
  std::vector<WDRHotspot> hotspotList_;
  std::shared_ptr<ui::MapView> map_;
  ScreenLifetime lifetime_;
  BackgroundWork centre_{lifetime_};
};

}  // namespace wandora
