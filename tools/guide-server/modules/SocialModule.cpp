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
  // JSON calls go through the server's registration, so its fault switches
  // (delay, HTTP 500, garbage, dropped connections) apply to them too.
  ApiRegistrar api = [&server](const wandora::WDREndpoint& endpoint, JsonHandler handler) {
    server.api(endpoint, std::move(handler));
  };
  mountShareModule(api, data);
  mountTrendsModule(api, server.http(), data, "/api/");
  mountStatisticsModule(api, data);
  mountDeviceModule(api, data);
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
