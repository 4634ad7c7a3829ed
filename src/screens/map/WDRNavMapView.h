#pragma once

#include <memory>
#include <vector>

#include "platform/Location.h"
#include "ui/MapView.h"
#include "ui/View.h"

namespace wandora {

// The map of a route: its line, a start marker ("start_icon.png") at the
// first point and an end marker ("end_icon.png") at the last, zoomed to show
// the whole route with both markers whole.
class WDRNavMapView : public ui::View, private ui::MapViewDelegate {
 public:
  explicit WDRNavMapView(ui::Rect frame);
  ~WDRNavMapView() override;
  const char* className() const override { return "WDRNavMapView"; }

  ui::MapView& navMap() { return *navMap_; }
  void setRoutes(std::vector<platform::Location> routes) { routes_ = std::move(routes); }
  const std::vector<platform::Location>& routes() const { return routes_; }

  // Draws the markers and the line and zooms to the route; says "未计算出最佳路线"
  // when there is no route.
  void delegateBack();

 private:
  void drawRouteLine();
  void zoomInOnRoute();
  static ui::EdgeInsets markerRoom();
  std::shared_ptr<ui::AnnotationView> viewForAnnotation(
      ui::MapView&, const std::shared_ptr<ui::Annotation>& annotation) override;
  std::optional<ui::PolylineStyle> styleForOverlay(ui::MapView&, const ui::Polyline&) override;

  std::shared_ptr<ui::MapView> navMap_;
  std::vector<platform::Location> routes_;
  std::shared_ptr<ui::Polyline> routeLine_;
};

}  // namespace wandora
