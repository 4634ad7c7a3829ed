#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/WDRApiEndpoints.h"

namespace guide {

// Topics, trends, statistics, versions, push tokens and news of the
// reference guide server, kept in memory and guarded by one mutex.
struct GuideSocialData {
  struct Gambit {
    std::int64_t id = 0;
    std::string title;
    std::string shareContent;
    std::string beforeMd;
  };
  struct Join {
    std::int64_t gambitId = 0;
    std::string weiboId;
    int weiboType = 0;
    std::string shareContent;
  };
  struct Status {
    nlohmann::json json;                 // as served
    std::optional<std::int64_t> cityId;  // none: shown in every city (member statuses)
  };
  struct News {
    std::string title;
    std::string content;
    std::string createDate;  // "yyyy-MM-ddTHH:mm:ss"
  };

  std::mutex mutex;
  // Topics by (kind, object id); kind 2 hotspot, 3 note. Object 0 matches any object.
  std::map<std::pair<int, std::int64_t>, Gambit> gambits;
  std::vector<Join> joins;
  std::vector<Status> statuses;  // newest last
  std::vector<std::string> statusPictures;
  std::vector<std::map<std::string, std::string>> launches;  // login_info records
  std::vector<nlohmann::json> contentViews;                  // content_count rows received
  std::vector<std::string> deviceTokens;
  std::vector<News> news;
  std::string version = "1.3.1";
  std::string updateDesc = "新版本：离线包更小，语音导游更准";
  int pageSize = 10;

  // A small demo set: one topic for hotspots and notes, a few collected
  // statuses, two news messages.
  static void seedDemo(GuideSocialData& data);
};

// Registers one application call answering with JSON. The guide server's
// registrar applies its fault switches; plainRegistrar() serves the calls on
// a bare server (POST and GET of "<prefix><module>!<action>.action").
using JsonHandler = std::function<nlohmann::json(const httplib::Request&)>;
using ApiRegistrar = std::function<void(const wandora::WDREndpoint&, JsonHandler)>;
ApiRegistrar plainRegistrar(httplib::Server& server, const std::string& apiPrefix);

// The guide endpoints: share_gambit, share_join, weibo_status (pages and
// member status with picture; its pictures under
// "<prefix>weibo_status/img/"), login_info, content_count, version, de_token
// and message.
void mountShareModule(const ApiRegistrar& api, GuideSocialData& data);
void mountTrendsModule(const ApiRegistrar& api, httplib::Server& server, GuideSocialData& data,
                       const std::string& apiPrefix);
void mountStatisticsModule(const ApiRegistrar& api, GuideSocialData& data);
void mountDeviceModule(const ApiRegistrar& api, GuideSocialData& data);

}  // namespace guide
