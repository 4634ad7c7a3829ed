#pragma once

#include <memory>
#include <optional>

#include "geo/Coordinate.h"
#include "store/records/WDRHotspot.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/TextView.h"

namespace wandora {

// A hotspot row of a travel-line day: the name in orange, the suggested
// time ("90min"), the tip in a read-only text view, the small picture and
// the distance from the user (number and unit apart).
class WDRTravelLineCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDRTravelLineCell";
  WDRTravelLineCell();
  const char* className() const override { return "WDRTravelLineCell"; }

  // `user`: the user's position when it is usable.
  void setHotspot(const WDRHotspot& hotspot, const std::optional<Coordinate>& user);
  void prepareForReuse() override;

 private:
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::Label> name_, time_, distance_, unit_;
  std::shared_ptr<ui::TextView> tip_;
};

}  // namespace wandora
