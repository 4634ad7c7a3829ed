/*
 * Registers the channel endpoints on the server. One walks the channel tree under a parent,
 * optionally keeping only recent changes. Two list a parent's direct children ranked by a numeric
 * field. The others filter a city's channels by keyword or by the recommend flag. All of them read
 * rows from server.db() and answer with their JSON bodies.
 */
#include <algorithm>
#include <deque>

#include "GuideServer.h"
#include "modules/Modules.h"

namespace guide {
using nlohmann::json;
namespace ep = wandora::endpoints;

namespace {

// Channels sorted by a numeric key of their body, highest first.
json sortedBy(std::vector<GuideDb::Row> rows, const char* key) {
  // The rows are taken by value, so sorting leaves the caller's list alone. A missing key counts
  // as 0, and the stable sort keeps the database's order for ties.
  std::stable_sort(rows.begin(), rows.end(),
                   [key](auto& a, auto& b) { return a.body.value(key, 0) > b.body.value(key, 0); });
  json list = json::array();
  for (auto& row : rows)
    list.push_back(row.body);
  return list;
}

bool contains(const json& body, const char* key, const std::string& word) {
  auto it = body.find(key);
  // Only string fields match. An empty word matches every string field, because find("") returns
  // 0.
  return it != body.end() && it->is_string() && it->get<std::string>().find(word) != std::string::npos;
}

}  // namespace

void registerChannelModule(GuideServer& server) {
  // The subtree under parentId (every level below it); with sycDate only the
  // channels changed since.
  server.api(ep::kChannelAll, [&server](const httplib::Request& req) {
    // A missing cityId or parentId becomes 0. A parentId of 0 walks from whatever rows the
    // database files under parent 0.
    auto cityId = static_cast<int>(intParam(req, "cityId").value_or(0));
    auto parentId = static_cast<int>(intParam(req, "parentId").value_or(0));
    auto since = textParam(req, "sycDate");
    auto& db = server.db();
    json list = json::array();
    // Breadth-first queue. Every child is queued, even one dropped by the sycDate filter, so
    // changed descendants of unchanged channels are still found.
    std::deque<int> parents{parentId};
    while (!parents.empty()) {
      int parent = parents.front();
      parents.pop_front();
      for (auto& row : db.list("channel", cityId, parent)) {
        parents.push_back(row.id);
        // Only rows updated strictly after sycDate are kept. A row stamped exactly at that value
        // is left out.
        if (!since || row.updated > *since) list.push_back(row.body);
      }
    }
    auto city = db.get("city", cityId);
    // The tags fall back to the empty string when the city is missing or has no tags.
    json tags = city ? city->body.value("tags", json("")) : json("");
    // The returned sycDate is the time of answering. The client sends it back for its next
    // incremental request.
    return json{{"allTags", tags}, {"root", {{"list", list}, {"sycDate", GuideServer::now()}}}};
  });

  server.api(ep::kChannelByMoods, [&server](const httplib::Request& req) {
    auto parentId = static_cast<int>(intParam(req, "parentId").value_or(0));
    // std::nullopt drops the city filter, so children of the parent from any city are ranked.
    return json{{"root", {{"list", sortedBy(server.db().list("channel", std::nullopt, parentId), "moods")}}}};
  });

  server.api(ep::kChannelByScore, [&server](const httplib::Request& req) {
    auto parentId = static_cast<int>(intParam(req, "parentId").value_or(0));
    return json{{"root", {{"list", sortedBy(server.db().list("channel", std::nullopt, parentId), "score")}}}};
  });

  server.api(ep::kChannelSearch, [&server](const httplib::Request& req) {
    auto cityId = static_cast<int>(intParam(req, "cityId").value_or(0));
    auto keyword = textParam(req, "keyword").value_or("");
    json list = json::array();
    for (auto& row : server.db().list("channel", cityId)) {
      // Rows whose objId is 0 or absent are skipped, so only content leaves are searched.
      if (row.body.value("objId", 0) == 0) continue;  // content leaves only
      if (contains(row.body, "channelName", keyword) || contains(row.body, "titleTag", keyword)) {
        list.push_back(row.body);
      }
    }
    return json{{"root", {{"list", list}}}};
  });

  server.api(ep::kChannelAllRecommend, [&server](const httplib::Request& req) {
    auto cityId = static_cast<int>(intParam(req, "cityId").value_or(0));
    json list = json::array();
    for (auto& row : server.db().list("channel", cityId)) {
      // Only a recommend value of exactly 1 counts. A missing field reads as 0.
      if (row.body.value("recommend", 0) == 1) list.push_back(row.body);
    }
    return json{{"root", {{"list", list}}}};
  });
}

}  // namespace guide
