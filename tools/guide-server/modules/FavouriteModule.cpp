// Favourites of members: channels kept on the server with their own
// identifiers and a change date, exchanged by the client's synchronisation.

#include "GuideServer.h"
#include "MemberDb.h"
#include "modules/Modules.h"

namespace guide {
namespace {

using json = nlohmann::json;
namespace ep = wandora::endpoints;

constexpr int kChannelObject = 110;

bool knownMember(MemberDb& db, long long id) {
  return id > 0 && db.first("SELECT id FROM members WHERE id=?", {id}).has_value();
}

}  // namespace

void registerFavouriteModule(GuideServer& server) {
  MemberDb& db = MemberDb::of(server);

  server.api(ep::kFavAddContent, [&db, &server](const httplib::Request& req) -> json {
    auto member = intParam(req, "memberId").value_or(0);
    auto channel = intParam(req, "objId").value_or(0);
    if (!knownMember(db, member) || !server.db().get("channel", static_cast<int>(channel))) {
      return {{"id", nullptr}, {"fcid", nullptr}};
    }
    // One valid favourite per member and channel.
    auto existing = db.first("SELECT id FROM favourites WHERE member_id=? AND obj_id=? AND is_valid=1",
                             {member, channel});
    long long id =
        existing
            ? (*existing)["id"].get<long long>()
            : db.run(
                  "INSERT INTO favourites(member_id,obj_id,obj_type,is_valid,updated) VALUES(?,?,?,1,?)",
                  {member, channel, intParam(req, "obj_type").value_or(kChannelObject), GuideServer::now()});
    if (id < 0) return {{"id", nullptr}, {"fcid", nullptr}};
    return {{"id", id}, {"fcid", id}};
  });

  // The client sends its unsent favourites and the date of its last sync; it
  // gets back every favourite changed since then (all of them at the first
  // sync, when the date is "(null)"), the channels they point to, and the new
  // date.
  server.api(ep::kFavSyncChannel, [&db, &server](const httplib::Request& req) -> json {
    auto member = intParam(req, "memberId").value_or(0);
    if (!knownMember(db, member))
      return {{"root", {{"fclist", json::array()}, {"list", json::array()}, {"sycDate", nullptr}}}};
    auto sent = json::parse(textParam(req, "jsonStr").value_or("{}"), nullptr, false);
    auto since = textParam(req, "sycDate").value_or("(null)");
    const auto now = GuideServer::now();
    db.transaction([&] {
      if (!sent.is_object() || !sent.contains("list") || !sent["list"].is_array()) return;
      for (const auto& item : sent["list"]) {
        if (!item.is_object()) continue;
        auto contentId = item.value("contentId", 0LL);
        auto channel = item.value("objId", 0LL);
        // "isDel" carries the row's valid flag: 1 keeps the favourite.
        auto valid = item.value("isDel", 1LL) == 1 ? 1 : 0;
        auto known =
            contentId > 0
                ? db.first("SELECT id FROM favourites WHERE id=? AND member_id=?", {contentId, member})
                : db.first("SELECT id FROM favourites WHERE member_id=? AND obj_id=? AND is_valid=1",
                           {member, channel});
        if (known) {
          db.run("UPDATE favourites SET is_valid=?,updated=? WHERE id=?", {valid, now, (*known)["id"]});
        } else if (valid == 1 && server.db().get("channel", static_cast<int>(channel))) {
          db.run("INSERT INTO favourites(member_id,obj_id,obj_type,is_valid,updated) VALUES(?,?,?,1,?)",
                 {member, channel, item.value("objType", static_cast<long long>(kChannelObject)), now});
        }
      }
    });
    const bool everything = since.empty() || since == "(null)";
    auto rows = everything ? db.query("SELECT * FROM favourites WHERE member_id=? ORDER BY id", {member})
                           : db.query("SELECT * FROM favourites WHERE member_id=? AND updated>=? ORDER BY id",
                                      {member, since});
    json fclist = json::array(), channels = json::array();
    for (const auto& row : rows) {
      fclist.push_back({{"id", row["id"]},
                        {"memberId", row["member_id"]},
                        {"objId", row["obj_id"]},
                        {"isValid", row["is_valid"]}});
      if (row["is_valid"] == 1) {
        if (auto channel = server.db().get("channel", static_cast<int>(row["obj_id"].get<long long>()))) {
          channels.push_back(channel->body);
        }
      }
    }
    return {{"root", {{"fclist", fclist}, {"list", channels}, {"sycDate", now}}}};
  });
}

}  // namespace guide
