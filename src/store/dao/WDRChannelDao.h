#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRChannel.h"
#include "store/records/WDRHotspot.h"

namespace wandora {

// The channel tree (SM_T_CHANNEL, generic mapping of WDRChannel).
class WDRChannelDao : public WDRBaseDao {
 public:
  static constexpr const char* kTable = "SM_T_CHANNEL";

  using WDRBaseDao::createTable;
  bool createTable() { return createTable(kTable, WDRChannel()); }

  // Children of a parent with the given valid and published flags, by display order.
  std::vector<WDRChannel> searchChannelsByParentId(std::int32_t parentId, std::int32_t valid,
                                                   std::int32_t cityId, std::int32_t pub);
  // The same, further narrowed to channels whose tag contains one of the tags
  // and/or whose name or tag contains the search text.
  std::vector<WDRChannel> searchChannelsByParentId(std::int32_t parentId, std::int32_t cityId,
                                                   const std::vector<std::string>& tags, std::int32_t valid,
                                                   std::int32_t pub,
                                                   const std::optional<std::string>& searchText);
  // The further matches of a search text, to show after those the search
  // finds (none of which it repeats): channels of the city with the flags
  // (children of parentId when given, with one of the tags when given) whose
  // name or tag reads as the text or holds it folded (see
  // WDRHotspotDao::searchFurtherHotspotsByCityId), by display order. The
  // readings of these few rows are taken from the cached character readings
  // as they are read.
  std::vector<WDRChannel> searchFurtherChannels(std::optional<std::int32_t> parentId, std::int32_t cityId,
                                                const std::vector<std::string>& tags, std::int32_t valid,
                                                std::int32_t pub, const std::string& searchText);
  // The channels with the identifier and flags; none when there is none.
  std::optional<std::vector<WDRChannel>> selectExisitedChannelWithChannelId(std::int32_t channelId,
                                                                            std::int32_t valid,
                                                                            std::int32_t pub);
  // The channel with the identifier when its name or tag contains the keyword.
  std::vector<WDRChannel> searchChannelsByChannelId(std::int32_t channelId, const std::string& keyword);
  // Writes the channel that shows the hotspot: updates the existing row of its
  // channel or inserts one.
  bool insertTheChannelWithHotspot(const WDRHotspot& hotspot);
};

}  // namespace wandora
