/*
 * Answers the sign-in screens' HTTP requests with JSON built from three fixed points and one
 * member, keeping per-action request counts, each action's latest parameters and the set of signed
 * point ids. A single POST route takes the action name from the path. Under mutex_ it counts and
 * records the request, then either returns 500 when broken or asks answer() for the body, which it
 * sends after releasing the lock. The test thread's calls, sent, reset and sign take the same
 * mutex as the route.
 */
#include "SigninServer.h"

#include <nlohmann/json.hpp>

#include "platform/Location.h"

namespace wandora::testing {
namespace {

// Returns an empty string when the parameter is absent, so missing and empty values compare the
// same.
std::string param(const std::multimap<std::string, std::string>& params, const std::string& name) {
  auto it = params.find(name);
  return it == params.end() ? std::string() : it->second;
}

}  // namespace

SigninServer::SigninServer() {
  http_.server().Post(R"(/api/signin!(\w+)\.action)",
                      [this](const httplib::Request& req, httplib::Response& res) {
                        std::string body;
                        {
                          std::lock_guard lock(mutex_);
                          // Group 1 of the route pattern: the \w+ between "signin!" and ".action".
                          const std::string action = req.matches[1].str();
                          ++calls_[action];
                          // Replaces this action's earlier parameters, so sent() reports only the
                          // latest request.
                          sent_[action] = req.params;
                          if (broken_) {
                            res.status = 500;
                            return;
                          }
                          body = answer(action, req.params);
                        }
                        res.set_content(body, "application/json");
                      });
}

// operator[] inserts 0 for an action never called, so unknown names count 0.
int SigninServer::calls(const std::string& action) {
  std::lock_guard lock(mutex_);
  return calls_[action];
}

std::string SigninServer::sent(const std::string& action, const std::string& name) {
  std::lock_guard lock(mutex_);
  return param(sent_[action], name);
}

void SigninServer::reset() {
  std::lock_guard lock(mutex_);
  signed_.clear();
  calls_.clear();
  sent_.clear();
}

void SigninServer::sign(int point) {
  std::lock_guard lock(mutex_);
  signed_.insert(point);
}

std::string SigninServer::answer(const std::string& action,
                                 const std::multimap<std::string, std::string>& params) {
  using nlohmann::json;
  // Only memberId "42" counts as the member; a visitor's "0" or a missing id fails.
  const bool member = param(params, "memberId") == std::to_string(kMember);
  auto signAt = [&](const Point& point) -> json {
    // insert's second is false for an id already in signed_, which gives the repeat message
    // instead of success.
    if (!signed_.insert(point.id).second) return {{"msg", "您已在此签到过"}};
    return {{"msg", std::string("签到成功：") + point.name}};
  };
  if (action == "signByCode") {
    if (!member) return json{{"msg", "会员不存在,签到失败"}}.dump();
    // Compares hotspotId with each point's id as text; 999 matches none.
    for (const auto& point : kPoints)
      if (param(params, "hotspotId") == std::to_string(point.id)) return signAt(point).dump();
    return json{{"msg", "该地点不是签到点"}}.dump();
  }
  if (action == "signByGPS") {
    const double latitude = std::stod(param(params, "latitude"));
    const double longitude = std::stod(param(params, "longitude"));
    // The first point within 20 m, in kPoints order, is signed; a position 7 m from 101 signs 101.
    for (const auto& point : kPoints)
      if (platform::geodesicDistance(latitude, longitude, point.latitude, point.longitude) <= 20)
        return signAt(point).dump();
    return json{{"result", 0}, {"msg", "您不在签到点20米范围内,签到失败"}}.dump();
  }
  if (action == "viewHotspot") {
    json list = json::array();
    // isSigned is 1 only for the member and a point in signed_, so a visitor sees every point
    // unsigned.
    for (const auto& point : kPoints)
      list.push_back({{"id", point.id},
                      {"name", point.name},
                      {"intro", "西湖十景之一"},
                      {"latitude", point.latitude},
                      {"longitude", point.longitude},
                      {"smaImg", nullptr},
                      {"isSigned", member && signed_.count(point.id) ? 1 : 0}});
    return json{{"hotspotList", list}}.dump();
  }
  if (action == "unSignedHotspots") {
    json list = json::array();
    // No member check here: the list is every point not in signed_.
    for (const auto& point : kPoints)
      if (!signed_.count(point.id))
        list.push_back({{"hotId", point.id},
                        {"hotName", point.name},
                        {"hotIntro", "西湖十景之一"},
                        {"hotLatitude", point.latitude},
                        {"hotLongitude", point.longitude}});
    return json{{"unSingHots", list}}.dump();
  }
  if (action == "prizeNumber") {
    // A serial is given only to the member once signed_ holds at least as many ids as there are
    // points; otherwise prizeCode is null.
    if (!member || signed_.size() < kPoints.size()) return json{{"prizeCode", nullptr}}.dump();
    return json{{"prizeCode", "WDR00100042"}}.dump();
  }
  // Unknown actions get an empty JSON object.
  return "{}";
}

}  // namespace wandora::testing
