// Device services: newest client version, push tokens and news messages.
#include "GuideSocialData.h"

namespace guide {

void mountDeviceModule(httplib::Server& server, GuideSocialData& data, const std::string& apiPrefix) {
  server.Post(actionPattern(apiPrefix, "version", "getIphoneClientVersion"), [&data](const httplib::Request&,
                                                                                     httplib::Response& res) {
    std::lock_guard lock(data.mutex);
    res.set_content(nlohmann::json{{"version", data.version}, {"updateDesc", data.updateDesc}}.dump(),
                    "application/json");
  });

  server.Post(actionPattern(apiPrefix, "de_token", "saveToken"),
              [&data](const httplib::Request& req, httplib::Response& res) {
                auto token = req.get_param_value("num");
                std::lock_guard lock(data.mutex);
                if (!token.empty()) data.deviceTokens.push_back(token);
                res.set_content(R"({"result":true})", "application/json");
              });

  // Messages newer than dateStr (all for an empty one); returnDate is the
  // newest date the client has now seen.
  server.Post(actionPattern(apiPrefix, "message", "getMsg"), [&data](const httplib::Request& req,
                                                                     httplib::Response& res) {
    auto since = req.get_param_value("dateStr");
    std::lock_guard lock(data.mutex);
    nlohmann::json list = nlohmann::json::array();
    std::string newest = since;
    for (const auto& item : data.news) {
      if (!since.empty() && item.createDate <= since) continue;
      list.push_back({{"title", item.title}, {"content", item.content}, {"createDate", item.createDate}});
      if (item.createDate > newest) newest = item.createDate;
    }
    res.set_content(nlohmann::json{{"listMessage", list}, {"returnDate", newest}}.dump(), "application/json");
  });
}

}  // namespace guide
