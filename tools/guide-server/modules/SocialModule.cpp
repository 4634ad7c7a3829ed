#include "GuideServer.h"
#include "GuideSocialData.h"
#include "MicroblogWorld.h"
#include "modules/Modules.h"

namespace guide {

void registerSocialModule(GuideServer& server) {
  // One guide server per process; its social data lives as long as the process.
  static GuideSocialData data;
  static MicroblogWorld world;
  GuideSocialData::seedDemo(data);
  mountShareModule(server.http(), data, "/api/");
  mountTrendsModule(server.http(), data, "/api/");
  mountStatisticsModule(server.http(), data, "/api/");
  mountDeviceModule(server.http(), data, "/api/");
  mountSinaEmulation(server.http(), world);
  mountTencentEmulation(server.http(), world);
  mountNetEaseEmulation(server.http(), world);

  // What the social endpoints and the emulated services received, for tests
  // and for looking at a running server.
  server.http().Get("/admin/social", [](const httplib::Request&, httplib::Response& res) {
    nlohmann::json answer;
    {
      std::lock_guard lock(data.mutex);
      answer["launches"] = data.launches;
      answer["contentViews"] = data.contentViews;
      answer["deviceTokens"] = data.deviceTokens;
      answer["joins"] = nlohmann::json::array();
      for (const auto& join : data.joins)
        answer["joins"].push_back({{"gambitId", join.gambitId},
                                   {"weiboId", join.weiboId},
                                   {"weiboType", join.weiboType},
                                   {"shareContent", join.shareContent}});
    }
    {
      std::lock_guard lock(world.mutex);
      answer["published"] = nlohmann::json::array();
      for (const auto& status : world.published)
        answer["published"].push_back({{"service", status.service},
                                       {"accountId", status.accountId},
                                       {"text", status.text},
                                       {"withPicture", status.withPicture}});
      answer["follows"] = nlohmann::json::array();
      for (const auto& [service, id] : world.follows)
        answer["follows"].push_back({service, id});
    }
    res.set_content(answer.dump(), "application/json");
  });
}

}  // namespace guide
