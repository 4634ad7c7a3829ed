#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "JsonSqlite.h"
#include "MicroblogWorld.h"
#include "server/WDRApiEndpoints.h"

namespace guide {

// Topics, trends, statistics, push tokens and news of the reference guide
// server in its own SQLite file ("social.sqlite" in the --data folder), so
// they survive a restart like the rest of the server's data. One connection,
// guarded by one mutex; every accessor is safe from any handler thread.
class GuideSocialData {
 public:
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
  struct Page {
    std::vector<nlohmann::json> list;
    int totalPage = 0;
  };

  explicit GuideSocialData(const std::filesystem::path& file);
  GuideSocialData(const GuideSocialData&) = delete;
  GuideSocialData& operator=(const GuideSocialData&) = delete;

  // Topics by (kind, object id); kind 2 hotspot, 3 note. Object 0 matches any object.
  void putGambit(int kind, std::int64_t objectId, const Gambit& gambit);
  std::optional<Gambit> gambitFor(int kind, std::int64_t objectId);
  std::optional<Gambit> gambitById(std::int64_t id);
  void addJoin(const Join& join);
  std::vector<Join> joins();

  // Statuses, newest last. A page lists the newest first: the city's
  // statuses and those shown in every city.
  void addStatus(const Status& status);
  // Adds a member status; `make` gets the new status's number and builds it.
  void addMemberStatus(const std::function<nlohmann::json(std::int64_t number)>& make);
  std::vector<Status> statuses();
  Page statusPage(std::int64_t cityId, int page);
  // Pictures of member statuses, numbered from 1.
  std::int64_t addStatusPicture(const std::string& bytes);
  std::optional<std::string> statusPicture(std::int64_t number);
  std::vector<std::string> statusPictures();

  void addLaunch(const std::map<std::string, std::string>& record);
  std::vector<std::map<std::string, std::string>> launches();
  void addContentViews(const nlohmann::json& rows);
  std::vector<nlohmann::json> contentViews();
  void addDeviceToken(const std::string& token);
  std::vector<std::string> deviceTokens();
  void addNews(const News& news);
  std::vector<News> news();

  // What the emulated microblog services accepted (see MicroblogWorld).
  void addEmulatedPublished(const PublishedStatus& status);
  std::vector<PublishedStatus> emulatedPublished();
  void addEmulatedFollow(const std::string& service, const std::string& id);
  std::set<std::pair<std::string, std::string>> emulatedFollows();
  void addEmulatedUpload(const std::string& bytes);
  std::vector<std::string> emulatedUploads();

  // Served as they are; set by the server or a test, not stored. The newest
  // client is the app itself unless a newer one is advertised.
  std::string version = WANDORA_APP_VERSION;
  std::string updateDesc = "新版本：离线包更小，语音导游更准";
  int pageSize = 10;

  // A small demo set: one topic for hotspots and notes, a few collected
  // statuses, two news messages. Only into an empty store, so a restart on
  // the same data folder keeps what was there.
  static void seedDemo(GuideSocialData& data);

 private:
  using Row = nlohmann::json;
  std::vector<Row> query(const std::string& sql, const std::vector<nlohmann::json>& params = {});
  void run(const std::string& sql, const std::vector<nlohmann::json>& params = {});

  JsonSqlite db_;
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
