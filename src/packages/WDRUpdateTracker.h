#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/records/WDRUpdateConnect.h"

namespace wandora {

// The bookkeeping of incremental refreshes: for each tracked request and
// object the server's last update text is kept, sent back with the next
// request, and advanced only after the answer's rows have committed.
class WDRUpdateTracker {
 public:
  // Address keys of the tracked requests.
  static std::string cityInfoAddress();     // "%@city!queryInfoByCity.action"
  static std::string hotspotListAddress();  // "%@%@!getHotspotList.action" with "hotspot"
  static std::string favouriteAddress();    // "%@%@!sycChannelFav.action" with "fav_new"
  // The channel-tree address with its parameters: address?cityId=%ld&parentId=%ld.
  static std::string channelTreeAddress(std::int32_t cityId, std::int32_t parentId);

  // The first stored record of the pair, or none.
  static std::optional<WDRUpdateConnect> find(std::int32_t objId, const std::string& address);
  // The date to send back: the first record's date when it has one.
  static std::optional<std::string> dateToSend(std::int32_t objId, const std::string& address);

  // After a city-information or hotspot-list answer: the found record gets
  // the date, or a new record is inserted (with an empty date when the
  // answer had none). Nothing changes unless rowsCommitted.
  static bool saveAnswerDate(std::int32_t objId, const std::string& address,
                             const std::optional<std::string>& date, bool rowsCommitted);
  // After a channel-tree answer: the date is saved only for a non-empty list
  // whose rows committed; an empty list keeps the previous date.
  static bool saveChannelTreeDate(std::int32_t cityId, std::int32_t parentId,
                                  const std::optional<std::string>& date, std::size_t listSize,
                                  bool rowsCommitted);
  // After a favourites synchronisation of a member.
  static bool saveFavouriteDate(std::int32_t memberId, const std::optional<std::string>& date,
                                bool rowsCommitted);

  // A failed city-information request while the network is reachable adds a
  // record with an empty date (an earlier record stays first and in use).
  static bool cityInfoFailed(std::int32_t cityId);
  // A failed hotspot-list request empties the date (or creates a record
  // with an empty one), so the next request asks for everything.
  static bool hotspotListFailed(std::int32_t cityId);

  // Every record, e.g. when the cache is cleared.
  static bool clear();

 private:
  static bool saveOrUpdate(std::int32_t objId, const std::string& address, const std::string& date);
};

}  // namespace wandora
