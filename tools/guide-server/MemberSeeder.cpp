/*
 * Seeds the member database with demo rows, and only when the members table is empty. All writes
 * run inside one db.transaction call. The seeder adds two members first. For every city in the
 * guide database, each of the city's first three hotspots gets two reviewed comments, and a city
 * with any hotspot gets a check-in activity whose spots are those hotspots. It ends with personal
 * notes, a travel note and favourites for the first member. Every timestamp comes from
 * dateFromNow, so the rows are dated relative to the moment of seeding.
 */
#include "MemberSeeder.h"

#include <ctime>
#include <string>
#include <vector>

#include "GuideServer.h"
#include "MemberDb.h"

namespace guide {
namespace {

using json = nlohmann::json;

// Formats the local time shifted by `days` whole days (86400 seconds each) as "YYYY-MM-DD
// HH:MM:SS". For example, -100 gives the moment a hundred days before now. localtime_r fills a
// caller-owned tm, so no static buffer is shared between calls.
std::string dateFromNow(int days) {
  std::time_t t = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
  std::tm tm{};
  localtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
  return buffer;
}

// Inserts one member with a fresh salt and the password hashed with that salt, reusing the mobile
// number as login name and dating the row 100 days back. The caller uses the value db.run returns
// as the member id of every later row.
long long addMember(MemberDb& db, const std::string& mobile, const std::string& password,
                    const std::string& name, const std::string& nick, const std::string& email) {
  auto salt = MemberDb::newSalt();
  return db.run(
      "INSERT INTO members(mobile,salt,password_hash,login_name,email,member_name,shot_name,created) "
      "VALUES(?,?,?,?,?,?,?,?)",
      {mobile, salt, MemberDb::hashPassword(password, salt), mobile, email, name, nick, dateFromNow(-100)});
}

// Rating and text pairs cycled over the seeded comments. The rating is kept as text and turned
// into a number with std::stoi at insert time.
const char* kComments[][2] = {
    {"5", "景色很美，清晨去人少，推荐沿湖慢慢走一圈。"},
    {"4", "交通方便，节假日人太多，建议错峰。"},
    {"3", "值得一去，不过附近吃饭有点贵。"},
};

}  // namespace

void seedMemberDemo(GuideServer& server) {
  MemberDb& db = MemberDb::of(server);
  // Returns at once when any member exists, so a second start does not duplicate the demo.
  if (db.first("SELECT id FROM members LIMIT 1")) return;

  db.transaction([&] {
    long long ming = addMember(db, "13800138000", "wandora1", "张明", "行者小明", "ming@example.com");
    long long hua = addMember(db, "13900139000", "wandora2", "李华", "华华", "hua@example.com");

    for (const auto& city : server.db().list("city")) {
      auto cityName = city.body.value("name", std::string());
      auto hotspots = server.db().list("hotspot", city.id);
      // Only the first three hotspots of a city get comments and become activity spots.
      if (hotspots.size() > 3) hotspots.resize(3);

      // Reviewed comments by both members on the city's first hotspots.
      int k = 0;
      for (const auto& h : hotspots) {
        for (long long member : {ming, hua}) {
          // k counts every comment of the current city, so ratings rotate 5, 4, 3 across hotspots
          // and members. Each comment is also dated a day after the previous one: k is already
          // incremented when the date is built, so the first comment gets -19 days and the sixth
          // -14.
          const auto& [level, text] = kComments[k++ % 3];
          db.run(
              "INSERT INTO comments(member_id,target_id,comment_type,content,eva_level,is_audit,created) "
              "VALUES(?,?,2,?,?,1,?)",
              {member, h.id, text, std::stoi(level), dateFromNow(-20 + k)});
        }
      }

      // A city without hotspots gets no activity, since it would have no spots.
      if (hotspots.empty()) continue;
      // The activity id derives from the city id, for example city 261 gives 2611, so each city
      // has one fixed activity id.
      long long activity = city.id * 10 + 1;
      db.run(
          "INSERT INTO activities(id,city_id,title,intro,sub_img,prize_remark,prize_img,start_time,end_time,"
          "sponsor,content) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
          {activity, city.id, cityName + "寻访打卡", "走访" + cityName + "的三处名胜，每处签到即可领奖。",
           city.body.value("thumbImg", std::string()), "漫途客纪念徽章一枚",
           city.body.value("thumbImg", std::string()), dateFromNow(-30), dateFromNow(365), "漫途客",
           "<p>活动期间到达以下签到点，扫描现场二维码或在20米内用GPS签到。</"
           "p><p>全部签到后凭领奖序列号领取奖品。</p>"});
      // Each spot copies name, intro, coordinates and small image from the hotspot body, with a 20
      // metre radius. Missing text fields become JSON null and missing coordinates 0.
      for (const auto& h : hotspots) {
        db.run(
            "INSERT INTO activity_spots(activity_id,hotspot_id,name,intro,latitude,longitude,thumb,radius_m) "
            "VALUES(?,?,?,?,?,?,?,20)",
            {activity, h.id, h.body.value("name", json(nullptr)), h.body.value("intro", json(nullptr)),
             h.body.value("latitude", 0.0), h.body.value("longitude", 0.0),
             h.body.value("smaImg", json(nullptr))});
      }
    }

    // The notes and the travel note all belong to the first member.
    db.run("INSERT INTO personal_notes(member_id,title,content,city_name) VALUES(?,?,?,?)",
           {ming, "西湖一日游", "<p>早上断桥，中午楼外楼，下午苏堤骑车。</p>", "杭州"});
    db.run("INSERT INTO personal_notes(member_id,title,content,city_name) VALUES(?,?,?,?)",
           {ming, "北京胡同漫步", "<p>从南锣鼓巷走到后海，傍晚看银锭观山。</p>", "北京"});
    db.run("INSERT INTO travel_notes(member_id,city_id,title,content,created) VALUES(?,?,?,?,?)",
           {ming, 261, "雨中的西湖", "细雨里的白堤别有味道。", dateFromNow(-10)});

    // Two favourites: the channels of the first two hotspots of city 261.
    for (const auto& h : server.db().list("hotspot", 261)) {
      // Hotspots without a channelId are skipped, because the favourite points at the channel, not
      // the hotspot.
      auto channel = h.body.value("channelId", 0);
      if (channel == 0) continue;
      db.run("INSERT INTO favourites(member_id,obj_id,obj_type,is_valid,updated) VALUES(?,?,110,1,?)",
             {ming, channel, dateFromNow(-5)});
      // The loop stops once the count reaches two. The count is taken over the whole favourites
      // table, not only this member's rows.
      if (db.first("SELECT COUNT(*) AS n FROM favourites")->at("n") == 2) break;
    }
  });
}

}  // namespace guide
