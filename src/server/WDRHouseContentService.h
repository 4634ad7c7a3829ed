#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/records/WDRHouse.h"
#include "store/records/WDRUpdateConnect.h"

namespace wandora {

// Favourites: the favourite button's toggle, the add call for a new favourite
// and the exchange of a member's favourites with the guide server. The server
// calls block; they run on worker threads.
class WDRHouseContentService {
 public:
  static constexpr std::int32_t kObjTypeChannel = 110;
  static constexpr const char* kButtonImage = "hometabs_icon_e_4n.png";
  static constexpr const char* kButtonSelectedImage = "hometabs_icon_e_4n_select.jpg";

  // Outcome of one tap on the favourite button.
  struct Toggle {
    bool isFavourite = false;  // the content is a favourite now
    const char* buttonImage = kButtonImage;
    std::optional<WDRHouse> added;  // the new favourite, with its generated key
  };

  // Sends a new favourite; when the server confirms it, that favourite's own
  // row gets the server's identifier and is marked known. True when confirmed.
  static bool addContentWithHouse(const WDRHouse& house);

  // Sends the member's unsent favourites with the last sync date and applies
  // the answer (the server's favourites, their channels and the new date) in
  // one transaction, so the date only advances with its rows. False when
  // there was no usable answer or the writes failed.
  static bool syncHouseContentList(std::int32_t memberId);

  // The JSON text of a synchronisation request.
  static std::string syncJosn(const std::vector<WDRHouse>& houses, std::int32_t memberId,
                              const WDRUpdateConnect& date);

  // The favourite button of the content screens for the logged-in member
  // (0: nobody logged in). An existing favourite of that member (or, with
  // member 0, one kept without login) is marked removed, locally only;
  // otherwise a new one is stored and, for a member, sent to the server on a
  // worker thread. Favourites of other members are never touched.
  static Toggle putInHouse(std::int32_t channelId, std::int32_t memberId);
  // The same for the session's member (0 when nobody is logged in).
  static Toggle putInHouse(std::int32_t channelId);

  // Whether the button shows the content as a favourite, with the same
  // member rule as putInHouse.
  static bool isInHouse(std::int32_t channelId, std::int32_t memberId);
  static bool isInHouse(std::int32_t channelId);

  // putInHouse's worker: addContentWithHouse on a detached worker thread.
  static void syncHouse(const WDRHouse& house);

  // The synchronisation address (bookkeeping key of the sync date).
  static std::optional<std::string> syncUrl();
};

}  // namespace wandora
