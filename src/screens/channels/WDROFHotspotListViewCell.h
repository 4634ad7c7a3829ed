#pragma once

#include <functional>
#include <memory>

#include "store/records/WDRHotspot.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// A hotspot row while the network is unreachable: the name (light
// grey when the hotspot is not downloaded), the picture and, when the hotspot
// has commentary, a play button.
class WDROFHotspotListViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDROFHotspotListViewCell";
  WDROFHotspotListViewCell();
  const char* className() const override { return "WDROFHotspotListViewCell"; }
  void setHotspot(const WDRHotspot& hotspot);
  // Runs when the play button is touched.
  std::function<void()> onPlay;

 private:
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::Label> name_;
  std::shared_ptr<ui::Button> play_;
};

}  // namespace wandora
