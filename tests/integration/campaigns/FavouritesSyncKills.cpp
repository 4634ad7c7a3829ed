// Kills during a favourites synchronisation of a member with unsent
// favourites against a server answering 1,500 favourites and their channels.
// Whole means the favourites, channels and synchronisation date are exactly
// as before the run or exactly as after a clean run; the next run must reach
// the clean result.
#include <memory>
#include <sstream>

#include "KillHarness.h"
#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "server/WDRHouseContentService.h"
#include "testing/LocalHttpServer.h"

namespace wandora::kills {
namespace {

constexpr int kMember = 77;
constexpr int kUnsent = 100;
constexpr int kServerFavourites = 1500;
constexpr const char* kSyncDate = "2026-12-13 10:00:00";
const std::vector<std::string> kTables = {"SM_T_HOUSE", "SM_T_CHANNEL", "SM_T_UPDATE_CONNECT"};

// The server's answer: every favourite of the member (every tenth removed)
// with its channel; nothing new for a client that sends the date it was given.
std::string syncAnswer(bool changes) {
  // With changes, the answer lists 1,500 favourites with ids 5001 to 6500 and objId i, plus 1,500
  // channels with id i and objId 100+i; without changes, both lists are empty. Either way it
  // carries kSyncDate as sycDate.
  std::ostringstream out;
  out << "{\"root\":{\"fclist\":[";
  for (int i = 1; changes && i <= kServerFavourites; ++i) {
    // Every tenth favourite is invalid, for example i=10 gives id 5010 with isValid 0, so 150 of
    // the 1,500 arrive as removed.
    out << (i > 1 ? "," : "") << "{\"memberId\":" << kMember << ",\"id\":" << 5000 + i << ",\"objId\":" << i
        << ",\"isValid\":" << (i % 10 == 0 ? 0 : 1) << "}";
  }
  out << "],\"list\":[";
  for (int i = 1; changes && i <= kServerFavourites; ++i) {
    out << (i > 1 ? "," : "") << "{\"id\":" << i << ",\"parentId\":0,\"cityId\":261,\"objId\":" << 100 + i
        << ",\"channelName\":\"Channel " << i << "\",\"abstruct\":\"About channel " << i
        << "\",\"channelType\":5,\"valid\":1,\"isPub\":1,\"latitude\":30.25,\"longitude\":120.16}";
  }
  out << "],\"sycDate\":\"" << kSyncDate << "\"}}";
  return out.str();
}

// 100 unsent favourites of member 77 on channels 1 to 100, plus five without a member on channels
// 9001 to 9005, all in one transaction.
std::string seedSql() {
  std::ostringstream sql;
  sql << "BEGIN;";
  for (int c = 1; c <= kUnsent; ++c) {
    sql << "INSERT INTO SM_T_HOUSE(fav_id,member_id,channel_id,is_sync,is_valid,obj_type) VALUES(0,"
        << kMember << "," << c << ",0,1,110);";
  }
  for (int c = 1; c <= 5; ++c) {
    sql << "INSERT INTO SM_T_HOUSE(fav_id,member_id,channel_id,is_sync,is_valid,obj_type) VALUES(0,0,"
        << 9000 + c << ",0,1,110);";
  }
  sql << "COMMIT;";
  return sql.str();
}

}  // namespace

// Points the Web API at the parent's server; returns 2 if the store cannot be opened, 0 when the
// synchronisation reports success, and 1 otherwise.
int favouritesSyncChild(const fs::path& home, const std::string& serverUrl, int readyFd) {
  useDataArea(home);
  platform::ctx().configOverrides["Web API"] = serverUrl;
  if (!WDRSysConfig::initDataBase()) return 2;
  signalReady(readyFd);
  return WDRHouseContentService::syncHouseContentList(kMember) ? 0 : 1;
}

Tally favouritesSyncCampaign(const fs::path& work, int kills, std::mt19937_64& random) {
  Tally tally;
  testing::LocalHttpServer server;
  // Both answers are built once and shared with the handler by pointer, so each request copies a
  // ready string instead of rebuilding 1,500 entries.
  const auto full = std::make_shared<std::string>(syncAnswer(true));
  const auto nothingNew = std::make_shared<std::string>(syncAnswer(false));
  server.server().Post(R"(/fav_new!sycChannelFav\.action)",
                       [full, nothingNew](const httplib::Request&, httplib::Response& res,
                                          const httplib::ContentReader& read) {
                         std::string body;
                         read([&](const char* data, std::size_t length) {
                           body.append(data, length);
                           return true;
                         });
                         // A request whose form field sycDate equals the date the server hands out
                         // gets the empty answer; any other request gets the full one.
                         const bool known = formValue(body, "sycDate") == kSyncDate;
                         res.set_content(known ? *nothingNew : *full, "application/json");
                       });
  const std::string url = server.url("/");

  const fs::path prepared = work / "favourites-prepared";
  // This run only creates the store; the seed that follows is checked instead.
  runChild("init-store", prepared, "", std::nullopt);
  if (!Database(databaseFile(prepared)).exec(seedSql())) {
    tally.lost = 1;
    tally.problems.push_back("favourites: could not seed the store");
    return tally;
  }
  const std::string before = Database(databaseFile(prepared)).rows(kTables);

  // A clean run gives the result and the time the synchronisation takes; a
  // second clean run must not change it.
  const fs::path clean = work / "favourites-clean";
  copyHome(prepared, clean);
  ChildRun cleanRun;
  const auto duration = timedRun("favourites", clean, url, cleanRun);
  const std::string after = Database(databaseFile(clean)).rows(kTables);
  // Run again on the clean area; an unchanged dump shows that a synchronisation after a clean one
  // changes nothing, and after == before counts as failure because the clean run must have changed
  // something.
  const auto again = runChild("favourites", clean, url, std::nullopt);
  if (cleanRun.status != 0 || again.status != 0 || after == before ||
      Database(databaseFile(clean)).rows(kTables) != after) {
    tally.lost = 1;
    tally.problems.push_back("favourites: the clean synchronisation failed or is not repeatable (status " +
                             std::to_string(cleanRun.status) + ", then " + std::to_string(again.status) +
                             ")");
    return tally;
  }

  KillLoop loop;
  loop.operation = "favourites";
  loop.preparedHome = prepared;
  loop.argument = url;
  loop.duration = duration;
  // A cut must leave favourites, channels and the date either untouched or exactly as clean, never
  // part of the 1,500.
  loop.afterKill = [&](const fs::path& home, const ChildRun&) {
    std::vector<std::string> problems;
    const auto rows = Database(databaseFile(home)).rows(kTables);
    if (rows != before && rows != after) problems.push_back("favourites half synchronised");
    return problems;
  };
  // The run after a cut, on the same area, must reach exactly the clean dump, whatever state the
  // cut left.
  loop.afterNextRun = [&](const fs::path& home) {
    std::vector<std::string> problems;
    if (Database(databaseFile(home)).rows(kTables) != after)
      problems.push_back("the next synchronisation did not reach the clean result");
    return problems;
  };
  return runKillLoop(work, kills, random, loop);
}

}  // namespace wandora::kills
