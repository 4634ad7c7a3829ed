// Every content service call against every fault the guide server can be
// switched into: the call comes back within the time-out, gives an empty
// result, and leaves the store exactly as it was. The table of cases is
// generated from the two lists below.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/WDRSysConfig.h"
#include "integration/GuideServerProcess.h"
#include "platform/HttpClient.h"
#include "platform/testing/TestContext.h"
#include "server/WDRChannelService.h"
#include "server/WDRCityService.h"
#include "server/WDRHotspotService.h"
#include "server/WDRHttpAPI.h"
#include "server/WDRNoteService.h"
#include "server/WDRRequestParams.h"
#include "server/WDRSpecMesService.h"
#include "server/WDRTravelLineService.h"
#include "server/WDRTravelSpotService.h"
#include "store/dao/WDRChannelDao.h"

namespace wandora {
namespace {

struct ServiceCall {
  const char* name;
  const char* path;             // the fault applies to server paths containing this
  std::function<bool()> empty;  // runs the call; true when its result is empty
  bool detail;                  // answers one record: null lists may still give it
};

const std::vector<ServiceCall>& calls() {
  static const std::vector<ServiceCall> all = {
      {"city list", "city!jsonList", [] { return WDRCityService::getAllCitys().empty(); }, false},
      {"cities by update", "city!jsonList", [] { return WDRCityService::getCitysByUpdate().empty(); }, false},
      {"city weather", "weather!", [] { return !WDRCityService::getCityWeather(261); }, true},
      {"hotspots of a city", "hotspot!", [] { return WDRHotspotService::getHotspotsByCity(261).empty(); },
       false},
      {"hotspot by id", "hotspot!", [] { return !WDRHotspotService::getHotspotById(1002); }, true},
      {"hotspots nearby", "hotspot_search!",
       [] {
         auto found = WDRHotspotService::GetFaceHotspotWithlat(30.2596f, 120.1532f, "1,3", 5);
         return !found || found->empty();
       },
       false},
      {"channel tree", "channel!",
       [] {
         WDRChannelService::requestChannelList(261, 0);
         return WDRChannelDao().searchChannelsByParentId(0, 1, 261, 1).empty();
       },
       false},
      {"note", "note!", [] { return !WDRNoteService::getNoteById(502); }, true},
      {"travel line", "travel_line!",
       [] { return !WDRTravelLineService::requestTravelLineByTravelLineId(701); }, true},
      {"travel spot", "travel_spot!",
       [] { return !WDRTravelSpotService::requestTravelSpotByTravelSpotId(801); }, true},
      {"special messages", "spec_mes!",
       [] {
         auto list = WDRSpecMesService::getList(261);
         return !list || list->empty();
       },
       false},
  };
  return all;
}

// Faults, each as the server's switch.
const std::vector<std::string>& faults() {
  static const std::vector<std::string> all = {
      "delay=2500",  // past the client's time-out below
      "http500",    "badjson", "nulllists", "empty", "drop=40", "huge=52428800", "redirect",
  };
  return all;
}

constexpr double kTimeOutSeconds = 1.0;
// A call that takes longer than this hangs (time-out plus generous slack).
constexpr auto kHangBound = std::chrono::seconds(10);

// Every row of every table, as one text.
std::string storeSnapshot(const std::string& file) {
  sqlite3* db = nullptr;
  std::string all;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "(no store)";
  }
  std::vector<std::string> tables;
  sqlite3_exec(
      db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name",
      [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
        return 0;
      },
      &tables, nullptr);
  for (const auto& table : tables) {
    all += table + ":\n";
    sqlite3_exec(
        db, ("SELECT * FROM \"" + table + "\"").c_str(),
        [](void* out, int count, char** values, char**) {
          auto& text = *static_cast<std::string*>(out);
          for (int i = 0; i < count; ++i)
            text += (values[i] ? values[i] : "NULL") + std::string("|");
          text += "\n";
          return 0;
        },
        &all, nullptr);
  }
  sqlite3_close(db);
  return all;
}

class FaultMatrixTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new testing::GuideServerProcess(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    std::printf("fault cases: tried %d, held %d\n", tried_, held_);
  }

  void SetUp() override {
    auto& overrides = context_.context().configOverrides;
    overrides["Web API"] = server_->api();
    overrides["Web site"] = server_->site();
    overrides["Web dimg"] = server_->dimg();
    ASSERT_TRUE(WDRSysConfig::initDataBase());
    WDRHttpAPI::setTimeoutSeconds(kTimeOutSeconds);
  }
  void TearDown() override {
    WDRHttpAPI::setTimeoutSeconds(WDRHttpAPI::kDefaultTimeoutSeconds);
    admin("admin/clear", "");
  }

  bool admin(const std::string& path, const std::string& body) {
    return platform::http().post(server_->base() + path, body, 5.0).success();
  }

  static testing::GuideServerProcess* server_;
  static int tried_;
  static int held_;
  platform::testing::TestContext context_;
};

testing::GuideServerProcess* FaultMatrixTest::server_ = nullptr;
int FaultMatrixTest::tried_ = 0;
int FaultMatrixTest::held_ = 0;

TEST_F(FaultMatrixTest, EveryCallUnderEveryFaultIsEmptyInTimeAndLeavesTheStore) {
  const std::string store = *WDRSysConfig::getDataFile();
  for (const auto& fault : faults()) {
    for (const auto& call : calls()) {
      SCOPED_TRACE(std::string(call.name) + " under " + fault);
      // An empty store per case: calls fall back to what the store holds.
      for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(store + suffix);
      ASSERT_TRUE(WDRSysConfig::initDataBase());
      ASSERT_TRUE(admin("admin/clear", ""));
      ASSERT_TRUE(admin("admin/fault", "spec=" + WDRRequestParams::encode(fault + "@" + call.path)));
      const auto before = storeSnapshot(store);
      const auto start = std::chrono::steady_clock::now();
      const bool empty = call.empty();
      const bool inTime = std::chrono::steady_clock::now() - start < kHangBound;
      const bool storeKept = storeSnapshot(store) == before;
      // With null lists a detail call may still get its record (and store it).
      const bool mayAnswer = fault == "nulllists" && call.detail;
      EXPECT_TRUE(inTime);
      if (!mayAnswer || empty) {
        EXPECT_TRUE(empty);
        EXPECT_TRUE(storeKept);
      }
      ++tried_;
      if (inTime && (mayAnswer ? (!empty || storeKept) : (empty && storeKept))) ++held_;
    }
  }
}

// The same calls without a fault answer, so the matrix shows the faults and
// not calls that never work.
TEST_F(FaultMatrixTest, EveryCallAnswersWithoutAFault) {
  for (const auto& call : calls()) {
    SCOPED_TRACE(call.name);
    EXPECT_FALSE(call.empty());
  }
}

}  // namespace
}  // namespace wandora
