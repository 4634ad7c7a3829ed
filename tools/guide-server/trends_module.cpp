// The trend stream ("weibo_status"): pages of statuses of a city, and member
// statuses posted as multipart form data with an optional picture.
#include <chrono>
#include <ctime>

#include "GuideSocialData.h"

namespace guide {
namespace {

std::string nowText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

}  // namespace

void mountTrendsModule(const ApiRegistrar& api, httplib::Server& server, GuideSocialData& data,
                       const std::string& apiPrefix) {
  api(wandora::endpoints::kWeiboStatusNew, [&data](const httplib::Request& req) {
    int page = std::max(1, std::atoi(req.get_param_value("currentPage").c_str()));
    std::int64_t cityId = std::atoll(req.get_param_value("cityId").c_str());
    std::lock_guard lock(data.mutex);
    std::vector<const nlohmann::json*> city;
    for (auto it = data.statuses.rbegin(); it != data.statuses.rend(); ++it)
      if (!it->cityId || *it->cityId == cityId) city.push_back(&it->json);
    int total = static_cast<int>((city.size() + data.pageSize - 1) / data.pageSize);
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = static_cast<std::size_t>(page - 1) * data.pageSize;
         i < city.size() && i < static_cast<std::size_t>(page) * data.pageSize; ++i)
      list.push_back(*city[i]);
    return nlohmann::json{{"root", {{"list", list}, {"totalPage", total}}}};
  });

  // A member status: multipart fields, the picture in the part "weiboImg".
  api(wandora::endpoints::kWeiboStatusAddMember, [&data](const httplib::Request& req) {
    auto field = [&req](const char* name) -> std::optional<std::string> {
      if (req.has_file(name)) return req.get_file_value(name).content;
      return std::nullopt;
    };
    auto memberId = std::atoll(field("status.memberId").value_or("0").c_str());
    auto text = field("status.text");
    auto phone = field("status.memberPhone");
    bool hasPicture = req.has_file("weiboImg") && !req.get_file_value("weiboImg").content.empty();
    if (!req.is_multipart_form_data() || memberId <= 0 || (!text && !hasPicture))
      return nlohmann::json{{"root", {{"result", 0}}}};
    std::lock_guard lock(data.mutex);
    nlohmann::json status = {{"sid", "m" + std::to_string(data.statuses.size() + 1)},
                             {"createdAt", nowText()},
                             {"text", text ? nlohmann::json(*text) : nlohmann::json(nullptr)},
                             {"fromType", 3},
                             {"memberName", nullptr},
                             {"memberPhone", phone ? nlohmann::json(*phone) : nlohmann::json(nullptr)},
                             {"profileImageUrl", nullptr},
                             {"source", field("status.source").value_or("")}};
    if (hasPicture) {
      data.statusPictures.push_back(req.get_file_value("weiboImg").content);
      status["original_pic"] = "weibo_status/img/" + std::to_string(data.statusPictures.size()) + ".png";
    }
    data.statuses.push_back({status, std::nullopt});
    return nlohmann::json{{"root", {{"result", 1}}}};
  });

  server.Get(apiPrefix + R"(weibo_status/img/(\d+)\.png)",
             [&data](const httplib::Request& req, httplib::Response& res) {
               std::lock_guard lock(data.mutex);
               auto index = std::stoul(req.matches[1].str());
               if (index == 0 || index > data.statusPictures.size()) {
                 res.status = 404;
                 return;
               }
               res.set_content(data.statusPictures[index - 1], "image/png");
             });
}

}  // namespace guide
