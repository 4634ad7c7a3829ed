#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "pages/WDRPageNavigation.h"

namespace wandora {

// What a detail page (hotspot, picture note, note) asks of its screen through
// the commands its scripts send. A command the screen leaves unset is not
// registered.
struct DetailPageCommands {
  // "getMore": the comment page `ps` is wanted.
  std::function<void(int page)> moreComments = {};
  // "addComment" and "additional": answer whether the navigation goes ahead.
  std::function<bool(const std::string& content, int level)> comment = {};
  std::function<bool(const std::string& content)> supplement = {};
  // "toNav" and "toMap": the route to, or the map of, hotspot `hotspotId`.
  std::function<void(std::int32_t hotspotId)> toNav = {};
  std::function<void(std::int32_t hotspotId)> toMap = {};
};

// Registers the screen's commands on `navigation`, and "callPhone", which
// every detail page answers alike: the number is dialled once the user
// confirms it.
void registerDetailPageCommands(WDRPageNavigation& navigation, DetailPageCommands commands);

}  // namespace wandora
