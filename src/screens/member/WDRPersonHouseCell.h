#pragma once

#include <memory>
#include <optional>

#include "platform/Location.h"
#include "store/records/WDRChannel.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// One favourite (or recommended) channel: picture, name, intro, its city
// and the distance from the traveller.
class WDRPersonHouseCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDRPersonHouseCell";

  WDRPersonHouseCell();
  const char* className() const override { return "WDRPersonHouseCell"; }

  // `position`: the traveller's last position, none when unknown.
  void showChannel(const WDRChannel& channel, const std::optional<platform::Location>& position);
  // Replaces the title (a list that names the city with it).
  void showTitle(const std::string& title) { title_->setText(title); }
  // The card backgrounds of the home page; a plain list row has none.
  void showCard(bool card) {
    upBackground_->setHidden(!card);
    downBackground_->setHidden(!card);
  }

  // The distance texts (number and unit) of a channel d metres away; none
  // leaves the labels as they are (d not above 0).
  static std::optional<std::pair<std::string, std::string>> distanceTexts(double metres);

 private:
  std::shared_ptr<ui::ImageView> picture_, upBackground_, downBackground_;
  std::shared_ptr<ui::Label> title_, intro_, city_, distance_, unit_;
};

}  // namespace wandora
