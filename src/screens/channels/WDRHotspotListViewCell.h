#pragma once

#include <memory>
#include <string>

#include "store/records/WDRHotspot.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// A hotspot row while the network is reachable: picture with a
// white border, name, shortened introduction and distance.
class WDRHotspotListViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDRHotspotListViewCell";
  WDRHotspotListViewCell();
  const char* className() const override { return "WDRHotspotListViewCell"; }
  void setHotspot(const WDRHotspot& hotspot);

  // The whole introduction when shorter than 39 characters, else its first
  // 37 followed by "...".
  static std::string introText(const std::optional<std::string>& intro);
  // Up to 1000 m "%.2fm" (nothing for 0), above "%.2fkm".
  static std::string distanceText(double metres);

 private:
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::Label> name_, intro_, distance_;
};

}  // namespace wandora
