#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screens/common/CommentaryDownload.h"
#include "server/WDRAddContent.h"
#include "server/WDRComment.h"
#include "server/WDRHouseContentService.h"
#include "store/records/WDRChannel.h"
#include "store/records/WDRHotspot.h"
#include "store/records/WDRNote.h"

namespace wandora {

// The calls the channels and search screens make into the rest of the
// system, one table of the app context so a test can replace a single one.
// The defaults are the real services and the store. Each runs on a worker.
struct ChannelsServices {
  static ChannelsServices defaults();

  // Server.
  std::function<void(std::int32_t cityId, std::int32_t parentId)> requestChannelList;
  std::function<std::vector<WDRChannel>(std::int32_t parentId)> requestChannelListByMoods;
  std::function<std::vector<WDRChannel>(std::int32_t parentId)> requestChannelListByScore;
  std::function<std::vector<WDRChannel>(std::int32_t cityId, const std::string& keyword)>
      requestChannelListByCityId;
  // Content opened from a channel row (Parts 3.3, 3.4).
  std::function<std::optional<WDRHotspot>(std::int32_t hotspotId)> getChanenlHotspotById;
  std::function<std::optional<WDRNote>(std::int32_t noteId)> getNoteById;
  std::function<bool(std::int32_t spotId)> travelSpotExists;
  std::function<bool(std::int32_t lineId)> travelLineExists;
  // Hotspots (the stored one when downloaded or offline, else
  // fetched), the session's hotspot list of the city and the
  // store's keyword search.
  std::function<std::optional<WDRHotspot>(std::int32_t hotspotId)> getHotspotById;
  std::function<std::vector<WDRHotspot>()> sessionHotspots;
  std::function<std::vector<WDRHotspot>(std::int32_t cityId, const std::vector<std::string>& types,
                                        const std::optional<std::string>& keywords)>
      searchHotspots;
  // What the keyword search leaves out that its pinyin, initials or folded
  // form finds: the second group of a search.
  std::function<std::vector<WDRHotspot>(std::int32_t cityId, const std::vector<std::string>& types,
                                        const std::optional<std::string>& keywords)>
      furtherHotspots;
  // Comments and supplements: a page of comments as the server's
  // JSON text; adding a comment or a supplement answers success.
  std::function<std::optional<std::string>(int page, int commentType, std::int64_t targetId, int memberId)>
      getCMList;
  std::function<bool(const WDRComment& comment)> addComment;
  std::function<bool(const WDRAddContent& supplement)> addAddContent;
  // A member's picture of a comment, fetched into the picture cache.
  std::function<void(const std::string& path)> fetchMemberPicture;
  // Favourites of the logged-in member (or kept without login): whether a
  // channel is one, and the favourite button's toggle.
  std::function<bool(std::int32_t channelId)> isInHouse;
  std::function<WDRHouseContentService::Toggle(std::int32_t channelId)> putInHouse;
  // Fetches a commentary into its local file (see downloadCommentary).
  std::function<CommentaryFetch(const std::string& url, const std::string& file,
                                std::function<void(double fraction)> progress)>
      downloadFile;
  // A content view.
  std::function<void(int type, std::int32_t objId)> recordContentView;
  // Store: children of a parent, valid and published, in a city;
  // the same narrowed by tags and a search text.
  std::function<std::vector<WDRChannel>(std::int32_t parentId, std::int32_t cityId)> children;
  std::function<std::vector<WDRChannel>(std::int32_t parentId, std::int32_t cityId,
                                        const std::vector<std::string>& tags,
                                        const std::optional<std::string>& searchText)>
      matchingChildren;
  // Store: the further matches of a search text (pinyin, initials,
  // traditional and full-width forms), after matchingChildren's own; and
  // those among all the city's channels, after the server's search.
  std::function<std::vector<WDRChannel>(std::int32_t parentId, std::int32_t cityId,
                                        const std::vector<std::string>& tags, const std::string& searchText)>
      furtherChildren;
  std::function<std::vector<WDRChannel>(std::int32_t cityId, const std::string& keyword)> furtherChannels;
};

}  // namespace wandora
