// Check-in activities: a city's running activities, their spots, sign-in by
// QR code (the spot's hotspot id) or by a position within the spot's radius,
// and the prize serial number once every spot is signed.

#include <cmath>
#include <random>

#include "GuideServer.h"
#include "MemberDb.h"
#include "modules/Modules.h"

namespace guide {
namespace {

using json = nlohmann::json;
namespace ep = wandora::endpoints;

// The activity must have started and not yet ended, both bounds inclusive. It needs the alias a
// for activities and takes the current time twice, as its two placeholders.
const char* kRunning = "a.start_time<=? AND a.end_time>=?";

// Haversine distance using the equatorial radius, with sqrt(a) clamped to 1 so asin stays in its
// domain.
double metresBetween(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kEarthRadius = 6378137.0;
  constexpr double kRad = M_PI / 180.0;
  double dLat = (lat2 - lat1) * kRad, dLon = (lon2 - lon1) * kRad;
  double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
             std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

// An id of zero or below is refused without a query.
bool knownMember(MemberDb& db, long long id) {
  return id > 0 && db.first("SELECT id FROM members WHERE id=?", {id}).has_value();
}

// Signs the member in at the spots; how many were new.
int signAt(MemberDb& db, long long member, const std::vector<MemberDb::Row>& spots, const char* how) {
  int fresh = 0;
  for (const auto& spot : spots) {
    // A spot already signed by this member in the same activity is skipped. A hotspot that belongs
    // to several activities gets one row for each.
    if (db.first("SELECT 1 FROM signins WHERE member_id=? AND activity_id=? AND hotspot_id=?",
                 {member, spot["activity_id"], spot["hotspot_id"]})) {
      continue;
    }
    db.run("INSERT INTO signins(member_id,activity_id,hotspot_id,how,created) VALUES(?,?,?,?,?)",
           {member, spot["activity_id"], spot["hotspot_id"], how, GuideServer::now()});
    ++fresh;
  }
  // Zero means every matched spot was already signed.
  return fresh;
}

}  // namespace

void registerSigninModule(GuideServer& server) {
  MemberDb& db = MemberDb::of(server);

  server.api(ep::kSigninAllActivity, [&db](const httplib::Request& req) -> json {
    auto now = GuideServer::now();
    auto rows =
        db.query(std::string("SELECT a.*, (SELECT COUNT(*) FROM prizes p WHERE p.activity_id=a.id) AS prizes "
                             "FROM activities a WHERE a.city_id=? AND ") +
                     kRunning + " ORDER BY a.id",
                 {intParam(req, "cityId").value_or(0), now, now});
    json list = json::array();
    for (const auto& a : rows) {
      list.push_back({{"id", a["id"]},
                      {"cityId", a["city_id"]},
                      {"title", a["title"]},
                      {"intro", a["intro"]},
                      {"subImg", a["sub_img"]},
                      {"prizeRemark", a["prize_remark"]},
                      {"prizeImg", a["prize_img"]},
                      {"startTime", a["start_time"]},
                      {"endTime", a["end_time"]},
                      {"sponsor", a["sponsor"]},
                      {"content", a["content"]},
                      {"getPrizeCount", a["prizes"]}});
    }
    return {{"activityList", list}};
  });

  server.api(ep::kSigninViewHotspot, [&db](const httplib::Request& req) -> json {
    auto rows = db.query(
        "SELECT s.*, EXISTS(SELECT 1 FROM signins g WHERE g.member_id=? AND g.activity_id=s.activity_id "
        "AND g.hotspot_id=s.hotspot_id) AS signed FROM activity_spots s WHERE s.activity_id=? ORDER BY "
        "s.hotspot_id",
        {intParam(req, "memberId").value_or(0), intParam(req, "activityId").value_or(0)});
    json list = json::array();
    for (const auto& s : rows) {
      list.push_back({{"id", s["hotspot_id"]},
                      {"name", s["name"]},
                      {"intro", s["intro"]},
                      {"longitude", s["longitude"]},
                      {"latitude", s["latitude"]},
                      {"smaImg", s["thumb"]},
                      {"isSigned", s["signed"]}});
    }
    return {{"hotspotList", list}};
  });

  server.api(ep::kSigninUnsigned, [&db](const httplib::Request& req) -> json {
    auto now = GuideServer::now();
    auto rows = db.query(
        std::string("SELECT DISTINCT s.hotspot_id, s.name, s.intro, s.longitude, s.latitude, s.thumb "
                    "FROM activity_spots s JOIN activities a ON a.id=s.activity_id "
                    "WHERE a.city_id=? AND ") +
            kRunning +
            " AND NOT EXISTS(SELECT 1 FROM signins g WHERE g.member_id=? AND "
            "g.activity_id=s.activity_id AND g.hotspot_id=s.hotspot_id) ORDER BY s.hotspot_id",
        {intParam(req, "cityId").value_or(0), now, now, intParam(req, "memberId").value_or(0)});
    json list = json::array();
    for (const auto& s : rows) {
      list.push_back({{"hotId", s["hotspot_id"]},
                      {"hotName", s["name"]},
                      {"hotIntro", s["intro"]},
                      {"hotLongitude", s["longitude"]},
                      {"hotLatitude", s["latitude"]},
                      {"hotThumbImg", s["thumb"]}});
    }
    return {{"unSingHots", list}};
  });

  server.api(ep::kSigninByCode, [&db](const httplib::Request& req) -> json {
    auto member = intParam(req, "memberId").value_or(0);
    auto hotspot = intParam(req, "hotspotId");
    // The member is checked before the hotspot. A missing hotspotId is queried as -1.
    if (!knownMember(db, member)) return {{"msg", "会员不存在,签到失败"}};
    auto now = GuideServer::now();
    auto spots =
        db.query(std::string("SELECT s.* FROM activity_spots s JOIN activities a ON a.id=s.activity_id "
                             "WHERE s.hotspot_id=? AND ") +
                     kRunning,
                 {hotspot.value_or(-1), now, now});
    if (spots.empty()) return {{"msg", "该地点不是签到点"}};
    // Signs the member in at every running activity that contains this hotspot. No new rows means
    // all of them were already signed.
    if (signAt(db, member, spots, "code") == 0) return {{"msg", "您已在此签到过"}};
    // The message uses the first matched spot's name, which must be a string.
    return {{"msg", "签到成功：" + spots.front()["name"].get<std::string>()}};
  });

  server.api(ep::kSigninByGps, [&db](const httplib::Request& req) -> json {
    auto member = intParam(req, "memberId").value_or(0);
    auto latitude = doubleParam(req, "latitude");
    auto longitude = doubleParam(req, "longitude");
    // The member is checked before the position.
    if (!knownMember(db, member)) return {{"result", 0}, {"msg", "会员不存在,签到失败"}};
    if (!latitude || !longitude) return {{"result", 0}, {"msg", "定位失败，请重试。"}};
    auto now = GuideServer::now();
    std::vector<MemberDb::Row> near;
    // Scans every spot of every running activity, in any city, and compares each against its own
    // radius_m.
    for (const auto& s : db.query(std::string("SELECT s.* FROM activity_spots s JOIN activities a ON "
                                              "a.id=s.activity_id WHERE ") +
                                      kRunning,
                                  {now, now})) {
      double d =
          metresBetween(*latitude, *longitude, s["latitude"].get<double>(), s["longitude"].get<double>());
      // The bound is inclusive: with radius_m 20, a distance of 18.4 m counts and 20.1 m does not.
      if (d <= s["radius_m"].get<double>()) near.push_back(s);
    }
    if (near.empty()) return {{"result", 0}, {"msg", "您不在签到点20米范围内,签到失败"}};
    if (signAt(db, member, near, "gps") == 0) return {{"result", 0}, {"msg", "您已在此签到过"}};
    return {{"result", 1}, {"msg", "签到成功：" + near.front()["name"].get<std::string>()}};
  });

  // The serial number is issued once, when every spot of the activity is signed.
  server.api(ep::kSigninPrizeNumber, [&db](const httplib::Request& req) -> json {
    auto member = intParam(req, "memberId").value_or(0);
    auto activity = intParam(req, "activityId").value_or(0);
    // An existing prize is returned first, so repeated calls give the same code without issuing a
    // new one.
    if (auto prize =
            db.first("SELECT code FROM prizes WHERE member_id=? AND activity_id=?", {member, activity})) {
      return {{"prizeCode", (*prize)["code"]}};
    }
    // total is the activity's spot count and signed is how many of them this member has signed.
    // SUM over no rows yields NULL, and the total == 0 test below catches that before the
    // comparison.
    auto open = db.first(
        "SELECT COUNT(*) AS total, SUM(EXISTS(SELECT 1 FROM signins g WHERE g.member_id=? AND "
        "g.activity_id=s.activity_id AND g.hotspot_id=s.hotspot_id)) AS signed FROM activity_spots s "
        "WHERE s.activity_id=?",
        {member, activity});
    long long total = open ? (*open)["total"].get<long long>() : 0;
    if (!knownMember(db, member) || total == 0 || (*open)["signed"] != total) return {{"prizeCode", nullptr}};
    // Each thread seeds its own generator once.
    thread_local std::mt19937 random{std::random_device{}()};
    char code[40];
    // The code is "WDR", then activity mod 1000 in 3 digits, member mod 100000 in 5 digits and a
    // random 0 to 9999 in 4. Activity 7, member 1234 and draw 56 give "WDR007012340056".
    std::snprintf(code, sizeof code, "WDR%03lld%05lld%04u", activity % 1000, member % 100000,
                  static_cast<unsigned>(random() % 10000));
    db.run("INSERT INTO prizes(member_id,activity_id,code,created) VALUES(?,?,?,?)",
           {member, activity, code, GuideServer::now()});
    return {{"prizeCode", code}};
  });
}

}  // namespace guide
