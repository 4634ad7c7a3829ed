#pragma once

#include <memory>

#include "store/records/WDRHotspot.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// A sign-in point of an activity: thumbnail, name, intro and the distance
// from the traveller.
class WDRActivityHotspotCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDRActivityHotspotCell";

  WDRActivityHotspotCell();
  const char* className() const override { return "WDRActivityHotspotCell"; }

  // `distance` is the text shown at the right (empty when unknown).
  void show(const WDRHotspot& hotspot, const std::string& distance);

 private:
  std::shared_ptr<ui::ImageView> image_;
  std::shared_ptr<ui::Label> hotspotName_, hotspotIntro_, distance_;
};

}  // namespace wandora
