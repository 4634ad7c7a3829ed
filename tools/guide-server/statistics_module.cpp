// Usage statistics: launch records ("login_info") and content views
// ("content_count", a JSON list in one form field).
#include "GuideSocialData.h"

namespace guide {

void mountStatisticsModule(const ApiRegistrar& api, GuideSocialData& data) {
  api(wandora::endpoints::kLoginInfoRecord, [&data](const httplib::Request& req) {
    std::map<std::string, std::string> record;
    // Only parameters whose names start with "info." are kept; rfind from position 0 is a prefix
    // test.
    for (const auto& [name, value] : req.params)
      if (name.rfind("info.", 0) == 0) record[name] = value;
    // A launch counts only with a non-empty imsi and tokenId and a type of exactly "2".
    bool valid =
        !record["info.imsi"].empty() && !record["info.tokenId"].empty() && record["info.type"] == "2";
    if (valid) {
      std::lock_guard lock(data.mutex);
      data.launches.push_back(record);
    }
    return nlohmann::json{{"result", valid}};
  });

  api(wandora::endpoints::kContentCountSave, [&data](const httplib::Request& req) {
    // Parsing with exceptions off turns malformed JSON into a discarded value, which fails
    // is_array.
    auto list = nlohmann::json::parse(req.get_param_value("jsonList"), nullptr, false);
    bool valid = list.is_array();
    if (valid) {
      // A single row that is not an object holding both "id" and "tokenId" rejects the whole list,
      // and nothing is stored.
      for (const auto& row : list)
        if (!row.is_object() || !row.contains("id") || !row.contains("tokenId")) valid = false;
    }
    if (valid) {
      std::lock_guard lock(data.mutex);
      for (const auto& row : list)
        data.contentViews.push_back(row);
    }
    return nlohmann::json{{"result", valid}};
  });
}

}  // namespace guide
