/*
 * Connects the commands a detail page's scripts send to the screen's handlers. Each handler is
 * moved out of `commands` and registered only when it is set, while "callPhone" is registered
 * every time.
 */
#include "screens/common/DetailPageCommands.h"

#include <utility>

#include "screens/common/PhoneDialer.h"

namespace wandora {

void registerDetailPageCommands(WDRPageNavigation& navigation, DetailPageCommands commands) {
  using N = WDRPageNavigation;
  using P = N::Parameters;
  // The handler returns true, so the navigation always goes ahead.
  if (auto more = std::move(commands.moreComments)) {
    navigation.on(N::kGetMore, [more](const P& p) {
      more(N::number(p, "ps"));
      return true;
    });
  }
  if (auto comment = std::move(commands.comment)) {
    // Here the screen's handler decides whether the navigation goes ahead.
    navigation.on(N::kAddComment,
                  [comment](const P& p) { return comment(N::text(p, "content"), N::number(p, "level")); });
  }
  if (auto supplement = std::move(commands.supplement))
    navigation.on(N::kAdditional, [supplement](const P& p) { return supplement(N::text(p, "content")); });
  navigation.on(N::kCallPhone, [](const P& p) {
    // Only 7 to 16 digits are offered, and dialled once the user confirms.
    askAndDial(N::text(p, "phoneNo"));
    return true;
  });
  // Captures `navigation` by reference, and is called only inside this function.
  auto openHotspot = [&navigation](const char* command, std::function<void(std::int32_t)> open) {
    if (!open) return;
    navigation.on(command, [open = std::move(open)](const P& p) {
      // The "hotspotId" parameter is read as a number and passed to the handler.
      open(N::number(p, "hotspotId"));
      return true;
    });
  };
  openHotspot(N::kToNav, std::move(commands.toNav));
  openHotspot(N::kToMap, std::move(commands.toMap));
}

}  // namespace wandora
