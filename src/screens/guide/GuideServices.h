#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/WDRSpecMes.h"
#include "server/WDRWeather.h"
#include "store/records/WDRCity.h"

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
};

}  // namespace wandora
