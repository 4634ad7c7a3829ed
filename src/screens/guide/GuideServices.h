#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/common/CommentaryDownload.h"
#include "server/WDRAddContent.h"
#include "server/WDRComment.h"
#include "server/WDRSpecMes.h"
#include "server/WDRWeather.h"
#include "store/records/WDRChannel.h"
#include "store/records/WDRCity.h"
#include "store/records/WDRHotspot.h"
#include "store/records/WDRTravelLine.h"
#include "store/records/WDRTravelSpot.h"

namespace wandora {

// The calls the guide screens make into the rest of the system, one table of
// the app context so a test can replace a single one. The defaults are the
// real services; the blocking ones are called from workers only.
struct GuideServices {
  static GuideServices defaults();

  std::function<std::shared_ptr<const WDRCity>()> currentCity;
  // The session's weather of the current city (may block while it fetches).
  std::function<std::optional<WDRWeather>()> currentCityWeather;
  // Special messages of a city; none when the server did not answer.
  std::function<std::optional<std::vector<WDRSpecMes>>(std::int32_t cityId)> specMesList;
  std::function<std::optional<WDRSpecMes>(std::int32_t messageId)> specMes;
  // One page of comments as the page takes it (comment type, target,
  // member identifier or 0); none when the server did not answer.
  std::function<std::optional<std::string>(int page, int commentType, std::int64_t targetId, int memberId)>
      commentPage;
  // The picture of a relative path on the image server, fetched into the
  // image folder when missing; the local file, or empty.
  std::function<std::string(const std::string& path)> fetchPicture;
  // Records one view of a content (type, identifier) and uploads the views.
  std::function<void(int type, std::int32_t objId)> recordContentView;
  // Records how long a hotspot's commentary was listened to (seconds) and
  // uploads the views. Blocks.
  std::function<void(std::int32_t hotspotId, double seconds)> recordListening;

  // Blocks: sends a member's comment / supplement; true when accepted.
  std::function<bool(const WDRComment& comment)> addComment;
  std::function<bool(const WDRAddContent& supplement)> addAddContent;
  // The favourite button: toggles the favourite of a channel for a member
  // (0: nobody logged in); true when it is a favourite afterwards.
  std::function<bool(std::int32_t channelId, std::int32_t memberId)> putInHouse;
  // Whether the channel is a favourite of the member (0: any member).
  std::function<bool(std::int32_t channelId, std::int32_t memberId)> isInHouse;
  // Blocks: the stored channel with the identifier (valid and published).
  std::function<std::optional<WDRChannel>(std::int32_t channelId)> channelById;
  // Blocks: a travel spot with its hotspots and pictures; none when neither
  // the store nor the server has it.
  std::function<std::optional<WDRTravelSpot>(std::int32_t spotId)> travelSpotById;
  // Blocks: a travel line with its hotspots day by day, or none.
  std::function<std::optional<WDRTravelLine>(std::int32_t lineId)> travelLineById;
  // Blocks: the stored lines of a city whose name contains the keyword.
  std::function<std::vector<WDRTravelLine>(const std::string& keyword, std::int32_t cityId)>
      travelLinesByKeyword;
  // Blocks: one hotspot with its details (from the store when offline).
  std::function<std::optional<WDRHotspot>(std::int32_t hotspotId)> hotspotById;
  // Blocks: fetches an address into a file (through "<file>.tmp", renamed
  // when complete, a partial one resumed); false when it failed.
  std::function<CommentaryFetch(const std::string& url, const std::string& file,
                                std::function<void(double fraction)> progress)>
      downloadFile;
};

}  // namespace wandora
