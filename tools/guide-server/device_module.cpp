// Device services: newest client version, push tokens and news messages.
#include "GuideSocialData.h"

namespace guide {

void mountDeviceModule(const ApiRegistrar& api, GuideSocialData& data) {
  api(wandora::endpoints::kVersionIphoneClient, [&data](const httplib::Request&) {
    std::lock_guard lock(data.mutex);
    return nlohmann::json{{"version", data.version}, {"updateDesc", data.updateDesc}};
  });

  api(wandora::endpoints::kDeviceTokenSave, [&data](const httplib::Request& req) {
    auto token = req.get_param_value("num");
    std::lock_guard lock(data.mutex);
    if (!token.empty()) data.deviceTokens.push_back(token);
    return nlohmann::json{{"result", true}};
  });

  // Messages newer than dateStr (all for an empty one); returnDate is the
  // newest date the client has now seen.
  api(wandora::endpoints::kMessageGet, [&data](const httplib::Request& req) {
    auto since = req.get_param_value("dateStr");
    std::lock_guard lock(data.mutex);
    nlohmann::json list = nlohmann::json::array();
    std::string newest = since;
    for (const auto& item : data.news) {
      if (!since.empty() && item.createDate <= since) continue;
      list.push_back({{"title", item.title}, {"content", item.content}, {"createDate", item.createDate}});
      if (item.createDate > newest) newest = item.createDate;
    }
    return nlohmann::json{{"listMessage", list}, {"returnDate", newest}};
  });
}

}  // namespace guide
