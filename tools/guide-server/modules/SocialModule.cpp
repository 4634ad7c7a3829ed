#include <fstream>
#include <sstream>

#include "GuideServer.h"
#include "GuideSocialData.h"
#include "MicroblogWorld.h"
#include "Pictures.h"
#include "modules/Modules.h"

namespace guide {
namespace {

// A generated picture's bytes (drawn into a scratch file of the data folder).
std::string pictureBytes(const std::filesystem::path& scratch, int width, int height, unsigned seed) {
  if (!writePicture(scratch, width, height, seed)) return {};
  std::ifstream in(scratch, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::error_code ignored;
  std::filesystem::remove(scratch, ignored);
  return bytes.str();
}

// Trends of the demo city (杭州, 261) with and without pictures: collected
// statuses whose author picture and picture are full addresses (written
// host-relative here, made full when a page is served) and a member's
// status with its picture. Added once, next to the small demo set.
void seedDemoCityTrends(GuideSocialData& data, const std::filesystem::path& scratchDir) {
  for (const auto& status : data.statuses())
    if (status.json.value("sid", "") == "h1") return;
  std::filesystem::create_directories(scratchDir);
  auto picture = [&](int width, int height, unsigned seed) {
    auto bytes = pictureBytes(scratchDir / ("trend-" + std::to_string(seed) + ".jpg"), width, height, seed);
    return "/api/weibo_status/img/" + std::to_string(data.addStatusPicture(bytes)) + ".png";
  };
  const std::string source = "<a href=\"http://weibo.example\">新浪微博</a>";
  const auto avatarA = picture(50, 50, 4101);
  const auto avatarB = picture(50, 50, 4202);
  data.addStatus({nlohmann::json{{"sid", "h1"},
                                 {"createdAt", "2012-05-03 07:45:00"},
                                 {"text", "清晨的苏堤，柳树刚发新芽，跑步的人比游客多。"},
                                 {"fromType", 1},
                                 {"sname", "西湖晨跑"},
                                 {"profileImageUrl", avatarA},
                                 {"bmiddle_pic", picture(320, 240, 4303)},
                                 {"source", source}},
                  261});
  data.addStatus({nlohmann::json{{"sid", "h2"},
                                 {"createdAt", "2012-05-03 10:20:00"},
                                 {"text", "灵隐寺的香火很旺，飞来峰的石刻值得慢慢看。"},
                                 {"fromType", 1},
                                 {"sname", "行者阿杰"},
                                 {"profileImageUrl", avatarB},
                                 {"bmiddle_pic", nullptr},
                                 {"source", source}},
                  261});
  data.addStatus({nlohmann::json{{"sid", "h3"},
                                 {"createdAt", "2012-05-03 12:05:00"},
                                 {"text", "河坊街的定胜糕，排队十分钟，值！"},
                                 {"fromType", 3},
                                 {"memberName", nullptr},
                                 {"memberPhone", "13912345678"},
                                 {"profileImageUrl", nullptr},
                                 {"original_pic", picture(320, 240, 4404).substr(5)},
                                 {"source", "漫途客会员"}},
                  261});
  data.addStatus({nlohmann::json{{"sid", "h4"},
                                 {"createdAt", "2012-05-03 18:30:00"},
                                 {"text", "#漫游西湖#雷峰夕照，今天的云刚刚好。"},
                                 {"fromType", 1},
                                 {"sname", "摄影的猫"},
                                 {"profileImageUrl", avatarA},
                                 {"bmiddle_pic", picture(320, 240, 4505)},
                                 {"source", source}},
                  261});
}

}  // namespace

void registerSocialModule(GuideServer& server) {
  // One guide server per process. Its social data, and what the emulated
  // services accepted, live in "social.sqlite" of the data folder; the
  // emulated services' tokens live with the process.
  static GuideSocialData data(server.dataDir() / "social.sqlite");
  static MicroblogWorld world;
  if (!server.advertisedVersion().empty()) data.version = server.advertisedVersion();
  world.persistIn(data);
  GuideSocialData::seedDemo(data);
  seedDemoCityTrends(data, server.dataDir() / "scratch");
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
    answer["launches"] = data.launches();
    answer["contentViews"] = data.contentViews();
    answer["deviceTokens"] = data.deviceTokens();
    answer["joins"] = nlohmann::json::array();
    for (const auto& join : data.joins())
      answer["joins"].push_back({{"gambitId", join.gambitId},
                                 {"weiboId", join.weiboId},
                                 {"weiboType", join.weiboType},
                                 {"shareContent", join.shareContent}});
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
