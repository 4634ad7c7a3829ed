#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/Location.h"
#include "store/records/WDRChannel.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// One favourite (or recommended) channel: picture, name, intro, its city
// and the distance from the traveller; on a card, a lower band with buttons
// to play its commentary, show it on the map and keep it as a favourite.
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
    card_ = card;
    upBackground_->setHidden(!card);
    downBackground_->setHidden(!card);
    band_->setHidden(!card);
  }
  // Marks the favourite button as kept (or not).
  void showFavourite(bool favourite);

  // The band's buttons; the screen showing the cell does what they ask.
  std::function<void()> onPlay, onMap, onFavourite;
  ui::Button& playButton() { return *play_; }
  ui::Button& mapButton() { return *map_; }
  ui::Button& favouriteButton() { return *favourite_; }

  // The distance texts (number and unit) of a channel d metres away; none
  // leaves the labels as they are (d not above 0).
  static std::optional<std::pair<std::string, std::string>> distanceTexts(double metres);

 private:
  void buildBand();

  bool card_ = true;
  std::shared_ptr<ui::View> band_, playSeparator_, mapSeparator_;
  std::shared_ptr<ui::Button> play_, map_, favourite_;
  std::shared_ptr<ui::ImageView> picture_, upBackground_, downBackground_;
  std::shared_ptr<ui::Label> title_, intro_, city_, distance_, unit_;
};

}  // namespace wandora
