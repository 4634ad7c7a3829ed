// The trend stream ("weibo_status"): pages of statuses of a city, and member
// statuses posted as multipart form data with an optional picture.
#include <chrono>
#include <ctime>

#include "GuideSocialData.h"

namespace guide {
namespace {

// Formats local time as "YYYY-MM-DD HH:MM:SS"; the 19 characters and terminator fit in the 32-byte
// buffer. localtime_r is used so no shared tm buffer is touched.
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
    // A missing, zero or negative currentPage becomes page 1.
    int page = std::max(1, std::atoi(req.get_param_value("currentPage").c_str()));
    std::int64_t cityId = std::atoll(req.get_param_value("cityId").c_str());
    auto found = data.statusPage(cityId, page);
    nlohmann::json list = nlohmann::json::array();
    // Addresses of collected statuses kept host-relative are served full.
    const std::string host = "http://" + req.get_header_value("Host");
    for (auto& status : found.list) {
      for (const char* key : {"profileImageUrl", "bmiddle_pic"}) {
        if (status.contains(key) && status[key].is_string()) {
          const auto value = status[key].get<std::string>();
          if (!value.empty() && value.front() == '/') status[key] = host + value;
        }
      }
      list.push_back(std::move(status));
    }
    return nlohmann::json{{"root", {{"list", list}, {"totalPage", found.totalPage}}}};
  });

  // A member status: multipart fields, the picture in the part "weiboImg".
  api(wandora::endpoints::kWeiboStatusAddMember, [&data](const httplib::Request& req) {
    // Member fields are read only from multipart parts; a plain query parameter with the same name
    // is not seen.
    auto field = [&req](const char* name) -> std::optional<std::string> {
      if (req.has_file(name)) return req.get_file_value(name).content;
      return std::nullopt;
    };
    // A missing memberId reads as "0" and is then refused.
    auto memberId = std::atoll(field("status.memberId").value_or("0").c_str());
    auto text = field("status.text");
    auto phone = field("status.memberPhone");
    bool hasPicture = req.has_file("weiboImg") && !req.get_file_value("weiboImg").content.empty();
    // The request is refused unless it is multipart, has a positive memberId, and has text or a
    // non-empty picture.
    if (!req.is_multipart_form_data() || memberId <= 0 || (!text && !hasPicture))
      return nlohmann::json{{"root", {{"result", 0}}}};
    std::optional<std::int64_t> picture;
    // The picture is stored first so its number can go into the status as original_pic.
    if (hasPicture) picture = data.addStatusPicture(req.get_file_value("weiboImg").content);
    // addMemberStatus supplies the number used in sid, giving sid "m" followed by that number.
    data.addMemberStatus([&](std::int64_t number) {
      nlohmann::json status = {{"sid", "m" + std::to_string(number)},
                               {"createdAt", nowText()},
                               {"text", text ? nlohmann::json(*text) : nlohmann::json(nullptr)},
                               {"fromType", 3},
                               {"memberName", nullptr},
                               {"memberPhone", phone ? nlohmann::json(*phone) : nlohmann::json(nullptr)},
                               {"profileImageUrl", nullptr},
                               {"source", field("status.source").value_or("")}};
      // The path is relative and matches the image route below under apiPrefix. Picture 4 becomes
      // weibo_status/img/4.png.
      if (picture) status["original_pic"] = "weibo_status/img/" + std::to_string(*picture) + ".png";
      return status;
    });
    return nlohmann::json{{"root", {{"result", 1}}}};
  });

  server.Get(apiPrefix + R"(weibo_status/img/(\d+)\.png)",
             [&data](const httplib::Request& req, httplib::Response& res) {
               auto picture = data.statusPicture(std::stoll(req.matches[1].str()));
               // An unknown picture number gets 404; any stored bytes are served as image/png.
               if (!picture) {
                 res.status = 404;
                 return;
               }
               res.set_content(*picture, "image/png");
             });
}

}  // namespace guide
