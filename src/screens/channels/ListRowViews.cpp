/*
 * Small builders shared by the channel and hotspot list rows. Each `add…` helper creates a view,
 * styles it, adds it to `parent` and returns it so the row can keep a handle. The picture helpers
 * build an address from a configured base plus the record's path. They pass it to
 * `showRowPicture`, which either loads it through `setImageWithURL` with the "no picture"
 * placeholder or shows the placeholder alone.
 */
#include "screens/channels/ListRowViews.h"

#include "core/WDRSysConfig.h"
#include "screens/channels/ChannelsStyle.h"
#include "screens/common/ImageBinding.h"

namespace wandora {
namespace {

// The picture at `url`, or the placeholder alone without one.
void showRowPicture(const std::shared_ptr<ui::ImageView>& picture, const std::optional<std::string>& url) {
  const ui::Image placeholder = ui::Image::named(channels::kNoPicture);
  if (url) {
    setImageWithURL(picture, *url, placeholder);
  } else {
    // When the record has no picture, the view's image address is emptied before the placeholder
    // is set.
    picture->setImageURL("");
    picture->setImage(placeholder);
  }
}

}  // namespace

std::shared_ptr<ui::Label> addRowLabel(ui::View& parent, ui::Rect frame, const ui::Font& font,
                                       std::optional<ui::Color> colour) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(font);
  // Without a colour the label keeps its default text colour.
  if (colour) label->setTextColor(*colour);
  parent.addSubview(label);
  return label;
}

std::shared_ptr<ui::Label> addRowDistance(ui::View& parent, ui::Rect frame) {
  auto distance = std::make_shared<ui::Label>(frame);
  distance->setFont(ui::Font::named("Helvetica", 12));
  distance->setTextAlignment(ui::TextAlignment::Right);
  parent.addSubview(distance);
  return distance;
}

std::shared_ptr<ui::ImageView> addHotspotRowPicture(ui::View& parent) {
  auto picture = std::make_shared<ui::ImageView>(ui::Rect(8, 8, 64, 64));
  picture->setBorder(1, ui::kWhite);
  parent.addSubview(picture);
  return picture;
}

void showChannelIcon(const std::shared_ptr<ui::ImageView>& picture, const WDRChannel& channel) {
  // A missing icon and an empty one both give no address; a missing base leaves the path alone.
  showRowPicture(picture, channel.icon && !channel.icon->empty()
                              ? std::optional(WDRSysConfig::getWebDimg().value_or("") + *channel.icon)
                              : std::nullopt);
}

void showHotspotPicture(const std::shared_ptr<ui::ImageView>& picture, const WDRHotspot& hotspot) {
  // Unlike the channel icon, a present but empty `smaImg` still yields an address: the bare
  // web-site base.
  showRowPicture(picture, hotspot.smaImg
                              ? std::optional(WDRSysConfig::getWebSite().value_or("") + *hotspot.smaImg)
                              : std::nullopt);
}

}  // namespace wandora
