// Every service call of the client against every fault the guide server can
// be switched into: the call comes back within the time-out, gives an empty
// result (none, false, an empty record), and leaves the store exactly as it
// was. The table of cases is generated from the list of faults below and the
// lists of calls in ServiceCalls.h.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ServiceCalls.h"
#include "core/WDRSysConfig.h"
#include "integration/GuideServerProcess.h"
#include "platform/HttpClient.h"
#include "platform/testing/TestContext.h"
#include "server/WDRHttpAPI.h"
#include "server/WDRRequestParams.h"

namespace wandora {
namespace {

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

  // Runs every call of `calls` under every fault: each case on an empty
  // store (calls fall back to what the store holds) with only its fault on.
  void runMatrix(const std::vector<faults::ServiceCall>& calls) {
    const std::string store = *WDRSysConfig::getDataFile();
    for (const auto& fault : faults()) {
      for (const auto& call : calls) {
        SCOPED_TRACE(std::string(call.name) + " under " + fault);
        for (const char* suffix : {"", "-wal", "-shm"})
          std::filesystem::remove(store + suffix);
        ASSERT_TRUE(WDRSysConfig::initDataBase());
        if (call.prepare) call.prepare();
        ASSERT_TRUE(admin("admin/clear", ""));
        ASSERT_TRUE(admin("admin/fault", "spec=" + WDRRequestParams::encode(fault + "@" + call.path)));
        const auto before = storeSnapshot(store);
        const auto start = std::chrono::steady_clock::now();
        const bool empty = call.empty();
        const bool inTime = std::chrono::steady_clock::now() - start < kHangBound;
        const bool storeKept = storeSnapshot(store) == before;
        // With null lists a call whose answer is one record may still get it
        // (and store it).
        const bool mayAnswer = fault == "nulllists" && call.mayAnswerWithNullLists;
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

  // The same calls without a fault answer, so the matrix shows the faults
  // and not calls that never work.
  void runWithoutFault(const std::vector<faults::ServiceCall>& calls) {
    for (const auto& call : calls) {
      if (!call.hasResult) continue;
      SCOPED_TRACE(call.name);
      if (call.prepare) call.prepare();
      EXPECT_FALSE(call.empty());
    }
  }

  static testing::GuideServerProcess* server_;
  static int tried_;
  static int held_;
  platform::testing::TestContext context_;
};

testing::GuideServerProcess* FaultMatrixTest::server_ = nullptr;
int FaultMatrixTest::tried_ = 0;
int FaultMatrixTest::held_ = 0;

TEST_F(FaultMatrixTest, EveryContentCallUnderEveryFaultIsEmptyInTimeAndLeavesTheStore) {
  runMatrix(faults::contentCalls());
}

TEST_F(FaultMatrixTest, EveryMemberSideCallUnderEveryFaultIsEmptyInTimeAndLeavesTheStore) {
  runMatrix(faults::memberSideCalls());
}

TEST_F(FaultMatrixTest, EveryCallAnswersWithoutAFault) {
  runWithoutFault(faults::contentCalls());
  runWithoutFault(faults::memberSideCalls());
}

}  // namespace
}  // namespace wandora
