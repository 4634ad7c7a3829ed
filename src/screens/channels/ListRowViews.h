#pragma once

#include <memory>
#include <optional>
#include <string>

#include "store/records/WDRChannel.h"
#include "store/records/WDRHotspot.h"
#include "ui/Geometry.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Style.h"
#include "ui/View.h"

namespace wandora {

// The pieces the channel and hotspot list rows are made of.

// A label of a row in `font` (and `colour`, when given), added to `parent`.
std::shared_ptr<ui::Label> addRowLabel(ui::View& parent, ui::Rect frame, const ui::Font& font,
                                       std::optional<ui::Color> colour = std::nullopt);
// The distance at the right of a row (Helvetica 12, right-aligned).
std::shared_ptr<ui::Label> addRowDistance(ui::View& parent, ui::Rect frame);
// A hotspot row's picture: 64 points square at (8, 8) with a white border.
std::shared_ptr<ui::ImageView> addHotspotRowPicture(ui::View& parent);

// The row pictures: the record's picture through the image cache, or the
// "no picture" image while it loads and when the record names none.
// A channel's icon (an empty path counts as none) comes from the picture server.
void showChannelIcon(const std::shared_ptr<ui::ImageView>& picture, const WDRChannel& channel);
// A hotspot's small picture comes from the web site.
void showHotspotPicture(const std::shared_ptr<ui::ImageView>& picture, const WDRHotspot& hotspot);

}  // namespace wandora
