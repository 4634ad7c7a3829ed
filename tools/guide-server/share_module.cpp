// Topics for shares ("share_gambit") and the reports of shares made with
// them ("share_join"). A report counts only with the MD5 of the topic token.
#include <nlohmann/json.hpp>

#include "GuideSocialData.h"
#include "core/Md5.h"

namespace guide {

// Returns a registrar that routes each endpoint to its handler for both POST and GET, sending the
// JSON result as the body. apiPrefix is copied into the closure, but the server is captured by
// reference and must outlive it.
ApiRegistrar plainRegistrar(httplib::Server& server, const std::string& apiPrefix) {
  return [&server, apiPrefix](const wandora::WDREndpoint& endpoint, JsonHandler handler) {
    // The pattern is a regex, hence the escaped dot. For example, prefix "/api/", module "m" and
    // action "a" give /api/m!a\.action.
    std::string pattern = apiPrefix + endpoint.module + "!" + endpoint.action + "\\.action";
    auto route = [handler](const httplib::Request& req, httplib::Response& res) {
      res.set_content(handler(req).dump(), "application/json;charset=UTF-8");
    };
    server.Post(pattern, route);
    server.Get(pattern, route);
  };
}

void mountShareModule(const ApiRegistrar& api, GuideSocialData& data) {
  api(wandora::endpoints::kShareGambitBack, [&data](const httplib::Request& req) {
    // atoi and atoll turn a missing or non-numeric parameter into 0.
    int kind = std::atoi(req.get_param_value("type").c_str());
    std::int64_t object = std::atoll(req.get_param_value("typeNum").c_str());
    auto gambit = data.gambitFor(kind, object);
    // A null gambitId tells the client that this object has no topic.
    if (!gambit) return nlohmann::json{{"gambitId", nullptr}};
    return nlohmann::json{{"gambitId", gambit->id},
                          {"gambitTitle", gambit->title},
                          {"shareContent", gambit->shareContent},
                          {"beforeMd", gambit->beforeMd}};
  });

  api(wandora::endpoints::kShareJoinSave, [&data](const httplib::Request& req) {
    std::int64_t gambitId = std::atoll(req.get_param_value("gambitId").c_str());
    auto weiboId = req.get_param_value("weiboId");
    int weiboType = std::atoi(req.get_param_value("weiboType").c_str());
    auto afterMd = req.get_param_value("afterMd");
    auto gambit = data.gambitById(gambitId);
    // A report is accepted only when the topic exists and afterMd equals the MD5 of the topic's
    // beforeMd. The weiboId must also be non-empty and not the text "(null)", and weiboType must
    // be 1 to 3.
    bool accepted = gambit.has_value() && afterMd == wandora::md5sum(gambit->beforeMd) && !weiboId.empty() &&
                    weiboId != "(null)" && weiboType >= 1 && weiboType <= 3;
    // Only accepted reports are stored; a rejected one leaves the data unchanged and answers
    // status 0.
    if (accepted) data.addJoin({gambitId, weiboId, weiboType, req.get_param_value("shareContent")});
    return nlohmann::json{{"status", accepted ? 1 : 0}};
  });
}

void GuideSocialData::seedDemo(GuideSocialData& data) {
  // The database mutex is held for the whole seeding, so the emptiness check and the inserts
  // happen together.
  std::lock_guard lock(data.db_.mutex());
  auto seeded = data.query(
      "SELECT (SELECT COUNT(*) FROM gambits) + (SELECT COUNT(*) FROM statuses) + "
      "(SELECT COUNT(*) FROM news) AS n");
  // Seeding runs only when gambits, statuses and news are all empty, so a restart on a filled
  // database adds nothing twice.
  if (seeded.front()["n"].get<std::int64_t>() > 0) return;
  // The first two arguments are the kind and object numbers that gambitFor later receives from
  // type and typeNum.
  data.putGambit(2, 0, {7, "漫游西湖", "说说你眼中的西湖", "xihu-2012-spring"});
  data.putGambit(3, 0, {8, "我的攻略", "分享你的杭州攻略", "notes-2012-spring"});
  const char* collected[][4] = {
      {"s1", "2012-05-01 08:30:00", "断桥的清晨，人还不多。", "湖畔"},
      {"s2", "2012-05-01 09:10:00", "雷峰塔上看夕照，值得等。", "南山路"},
      {"s3", "2012-05-02 12:00:00", "楼外楼的西湖醋鱼。", "吃货"},
  };
  // Each collected status has fromType 1 and no pictures, and is added with std::nullopt as its
  // second argument.
  for (const auto& row : collected) {
    data.addStatus({nlohmann::json{{"sid", row[0]},
                                   {"createdAt", row[1]},
                                   {"text", row[2]},
                                   {"fromType", 1},
                                   {"sname", row[3]},
                                   {"profileImageUrl", nullptr},
                                   {"bmiddle_pic", nullptr},
                                   {"source", "<a href=\"http://weibo.example\">新浪微博</a>"}},
                    std::nullopt});
  }
  data.addNews({"欢迎使用漫途客", "城市攻略随时随地。", "2012-03-05T14:30:00.0"});
  data.addNews({"五一出行提示", "景区人多，建议错峰出行。", "2012-04-28T09:00:00.0"});
}

}  // namespace guide
