#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/WDRHouseContentService.h"
#include "store/records/WDRChannel.h"
#include "store/records/WDRHotspot.h"
#include "store/records/WDRNote.h"

namespace wandora {

// Where tapping a favourite leads: the screen to open by name with the
// record, or the reason it cannot open.
struct FavouriteTarget {
  enum class Outcome { Open, Missing, NotDownloaded, Nothing };
  Outcome outcome = Outcome::Nothing;
  std::string screen;  // the screen's registry name
  std::int32_t recordId = 0;
  // The note and hotspot screens are given the record itself, as fetched.
  std::optional<WDRNote> note;
  std::optional<WDRHotspot> hotspot;
};

// The calls of the favourites lists into the server and the store. Each one
// may block on the guide server, so the screens run them on a worker.
struct FavouritesServices {
  static FavouritesServices defaults();

  // Exchanges the member's favourites with the server; false without a
  // usable answer (nothing changed then).
  std::function<bool(std::int32_t memberId)> syncHouseContentList;
  // The valid favourites of the member (0: those kept without a member) as
  // their channels, each with its city name; favourites whose channel is not
  // stored are left out.
  std::function<std::vector<WDRChannel>(std::int32_t memberId)> favouriteChannels;
  // The city's recommended channels.
  std::function<std::vector<WDRChannel>(std::int32_t cityId)> recommendedChannels;
  // Fetches the object a favourite channel shows and decides what opens.
  // `homePage`: the hotspot is fetched as a channel hotspot and a missing
  // object is reported.
  std::function<FavouriteTarget(const WDRChannel& channel, bool homePage)> resolve;
  // Makes the channel a favourite, or no longer one (sent to the server for
  // a member), as the detail screens' favourite button does.
  std::function<WDRHouseContentService::Toggle(std::int32_t channelId)> toggleFavourite;
};

}  // namespace wandora
