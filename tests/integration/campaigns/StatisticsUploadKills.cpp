// Kills during the statistics upload: pending launch records and 3,000
// pending content views sent to a server that keeps what it received.
// Whole means no launch record is marked sent that the server never got, no
// view is gone that the server never got, and the sent views are deleted all
// together or not at all; the next run must send everything and leave no
// view pending.
#include <mutex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "KillHarness.h"
#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "server/WDRColContentService.h"
#include "server/WDRColLoginService.h"
#include "testing/LocalHttpServer.h"

namespace wandora::kills {
namespace {

// Launch rows 1 to 50 are seeded unsent and rows 51 to 60 already sent; only the first 50 are
// checked and expected at the server.
constexpr int kPendingLogins = 50;
constexpr int kSentLogins = 10;
constexpr int kPendingViews = 3000;

// Seeds all rows inside one BEGIN/COMMIT; odd view ids get TYPE 3, even ones get TYPE 5, and every
// view belongs to token-1.
std::string seedSql() {
  std::ostringstream sql;
  sql << "BEGIN;";
  for (int i = 1; i <= kPendingLogins + kSentLogins; ++i) {
    sql << "INSERT INTO COL_T_LOGIN(ID,IMSI,MEMBER_ID,CREATE_DATE,VERSION,IS_SYNC,TOKEN_ID,APPMARKET) VALUES("
        << i << ",'device-1',0,'2026-12-13 09:00:00','1.0'," << (i > kPendingLogins ? 1 : 0) << ",'token-"
        << i << "',3);";
  }
  for (int i = 1; i <= kPendingViews; ++i) {
    sql << "INSERT INTO COL_T_CONTENT(ID,LOGIN_ID,OBJ_ID,TYPE,COUNT,AUDIO_TIME,CREATE_DATE,IS_SYNC) VALUES("
        << i << ",'token-1'," << 1000 + i << "," << (i % 2 ? 3 : 5) << ",1,'','2026-12-13 09:30:00',0);";
  }
  sql << "COMMIT;";
  return sql.str();
}

// What the server received, over all runs of one data area.
struct Received {
  // Guards both sets, which the server's handlers and the parent's checks both reach.
  std::mutex mutex;
  std::set<std::string> tokens;
  // Ids accumulate across the killed run and the rerun of one data area, since clear is called
  // only in beforeRun.
  std::set<long long> views;

  void clear() {
    std::lock_guard lock(mutex);
    tokens.clear();
    views.clear();
  }
};

// Ids 1 to 3000 still marked IS_SYNC=0, found with one query per id.
std::set<long long> pendingViews(const fs::path& home) {
  std::set<long long> ids;
  Database db(databaseFile(home));
  for (int i = 1; i <= kPendingViews; ++i) {
    if (db.text("SELECT count(*) FROM COL_T_CONTENT WHERE IS_SYNC=0 AND ID=" + std::to_string(i)) == "1")
      ids.insert(i);
  }
  return ids;
}

}  // namespace

int statisticsUploadChild(const fs::path& home, const std::string& serverUrl, int readyFd) {
  useDataArea(home);
  // Points the Web API setting at the test server before the store is opened.
  platform::ctx().configOverrides["Web API"] = serverUrl;
  if (!WDRSysConfig::initDataBase()) return 2;
  // Signalled after initDataBase, so kills fall within the uploads only.
  signalReady(readyFd);
  WDRColLoginService::uploadNoSyncLogins();
  // The exit status follows submitCount alone; the login upload's result does not affect it.
  return WDRColContentService::submitCount() ? 0 : 1;
}

Tally statisticsUploadCampaign(const fs::path& work, int kills, std::mt19937_64& random) {
  Tally tally;
  Received received;
  testing::LocalHttpServer server;
  server.server().Post(R"(/login_info!record\.action)",
                       [&](const httplib::Request& req, httplib::Response& res) {
                         std::lock_guard lock(received.mutex);
                         // Records each token id the login upload sends, such as token-7.
                         received.tokens.insert(req.get_param_value("info.tokenId"));
                         res.set_content("{\"result\":true}", "application/json");
                       });
  server.server().Post(
      R"(/content_count!saveOrUpdateList\.action)",
      [&](const httplib::Request&, httplib::Response& res, const httplib::ContentReader& read) {
        // The handler reads the body in chunks itself; a jsonList that is not an array is answered
        // with result false.
        std::string body;
        read([&](const char* data, std::size_t length) {
          body.append(data, length);
          return true;
        });
        auto list = nlohmann::json::parse(formValue(body, "jsonList"), nullptr, false);
        if (!list.is_array()) {
          res.set_content("{\"result\":false}", "application/json");
          return;
        }
        std::lock_guard lock(received.mutex);
        for (const auto& view : list)
          received.views.insert(view.value("id", -1LL));
        res.set_content("{\"result\":true}", "application/json");
      });
  const std::string url = server.url("/");

  const fs::path prepared = work / "statistics-prepared";
  // Creates the tables; a failure here shows up as a failed seeding below.
  runChild("init-store", prepared, "", std::nullopt);
  if (!Database(databaseFile(prepared)).exec(seedSql())) {
    tally.lost = 1;
    tally.problems.push_back("statistics: could not seed the store");
    return tally;
  }
  const fs::path clean = work / "statistics-clean";
  copyHome(prepared, clean);
  ChildRun cleanRun;
  const auto duration = timedRun("statistics", clean, url, cleanRun);
  // The clean upload must send all 3000 views and 50 launch tokens and leave no view pending; its
  // timed length bounds the kill moments.
  if (cleanRun.status != 0 || !pendingViews(clean).empty() ||
      received.views.size() != static_cast<std::size_t>(kPendingViews) ||
      received.tokens.size() != static_cast<std::size_t>(kPendingLogins)) {
    tally.lost = 1;
    tally.problems.push_back("statistics: the clean upload failed (status " +
                             std::to_string(cleanRun.status) + ", " + std::to_string(received.views.size()) +
                             " views and " + std::to_string(received.tokens.size()) + " launches received)");
    return tally;
  }

  KillLoop loop;
  loop.operation = "statistics";
  loop.preparedHome = prepared;
  loop.argument = url;
  loop.duration = duration;
  // Each kill starts from a fresh copy of the prepared store, so the server's record is cleared to
  // match.
  loop.beforeRun = [&] { received.clear(); };
  loop.afterKill = [&](const fs::path& home, const ChildRun&) {
    std::vector<std::string> problems;
    Database db(databaseFile(home));
    std::lock_guard lock(received.mutex);
    // A launch row may be pending or sent, but it may be marked sent only when its token reached
    // the server.
    for (int i = 1; i <= kPendingLogins; ++i) {
      const auto sync = db.text("SELECT IS_SYNC FROM COL_T_LOGIN WHERE ID=" + std::to_string(i));
      if (sync.empty()) problems.push_back("launch record " + std::to_string(i) + " gone");
      if (sync == "1" && !received.tokens.count("token-" + std::to_string(i)))
        problems.push_back("launch record " + std::to_string(i) + " marked sent, never received");
    }
    const auto pending = pendingViews(home);
    // Views must be all pending or none; for example, 1200 of 3000 left is a half deletion.
    if (!pending.empty() && pending.size() != static_cast<std::size_t>(kPendingViews))
      problems.push_back("sent views half deleted: " + std::to_string(pending.size()) + " of " +
                         std::to_string(kPendingViews) + " left");
    for (long long id = 1; id <= kPendingViews; ++id) {
      // Only the first view deleted without being received is reported, keeping one line per run.
      if (!pending.count(id) && !received.views.count(id)) {
        problems.push_back("view " + std::to_string(id) + " deleted, never received");
        break;
      }
    }
    return problems;
  };
  loop.afterNextRun = [&](const fs::path& home) {
    std::vector<std::string> problems;
    Database db(databaseFile(home));
    if (db.text("SELECT count(*) FROM COL_T_LOGIN WHERE IS_SYNC=0") != "0")
      problems.push_back("launch records still pending after the next run");
    if (!pendingViews(home).empty()) problems.push_back("views still pending after the next run");
    std::lock_guard lock(received.mutex);
    // The server's sets now cover both the killed run and the rerun, and together they must hold
    // every view and every launch token.
    if (received.views.size() != static_cast<std::size_t>(kPendingViews) ||
        received.tokens.size() != static_cast<std::size_t>(kPendingLogins))
      problems.push_back("the server did not receive every record");
    return problems;
  };
  return runKillLoop(work, kills, random, loop);
}

}  // namespace wandora::kills
