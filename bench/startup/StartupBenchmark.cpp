// Start-up: from launching the application object to the tab frame on top of
// the main navigation stack (headless), with a store that holds one installed
// city of 20,000 hotspots, offline. The floor is the store work start-up
// cannot avoid: loading the store values and reading the current city.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "platform/SystemServices.h"
#include "platform/testing/TestContext.h"
#include "screens/shell/ShellServices.h"
#include "screens/shell/WDRCustomTabbarController.h"
#include "screens/shell/wandora_iphoneAppDelegate.h"
#include "server/WDRAppCache.h"
#include "store/HotspotData.h"
#include "store/dao/WDRCityDao.h"
#include "store/dao/WDRHotspotDao.h"
#include "ui/testing/Driver.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;

constexpr int kHotspots = 20000;

// Per-iteration wall times of both benchmarks, for the ratio printed at the end.
std::vector<double> gStartupMs, gFloorMs;

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Stopwatch {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  double ms() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
};

// One data area for all runs, made once.
const fs::path& preparedHome() {
  static const fs::path home = [] {
    auto dir = fs::temp_directory_path() / ("wandora-bench-startup-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    platform::testing::TestContext test;
    const auto original = test.context().home;
    test.context().home = dir;
    fs::create_directories(WDRSysConfig::getDocumentsPath());
    WDRSysConfig::initDataBase();
    WDRCity city;
    city.cityId = 1;
    city.cityName = "杭州";
    city.pinyin = "hangzhou";
    city.isDownload = 1;
    city.latitude = 30.27;
    city.longitude = 120.15;
    WDRCityDao().insert(city);
    WDRHotspotDao().addHotspotList(bench::makeHotspots(kHotspots, 1, 1));
    WDRAppCache::initStoreCache();
    WDRAppCache::setStoreCacheValue("1", std::string(WDRAppCache::kStoreCityIdKey));
    // Fold the import's write-ahead log into the database, as happens long
    // before a later start; otherwise every connection replays it.
    sqlite3* db = nullptr;
    if (sqlite3_open(WDRSysConfig::getDataFile()->c_str(), &db) == SQLITE_OK) {
      sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    test.context().home = original;
    return dir;
  }();
  return home;
}

// A test context whose data area is the prepared one (kept afterwards).
struct BenchContext {
  platform::testing::TestContext test;
  fs::path original;
  BenchContext() : original(test.context().home) {
    test.context().home = preparedHome();
    test.reachability().setReachable(false);
    test.context().services["processExit"] = std::make_shared<platform::RecordingProcessExit>();
  }
  ~BenchContext() { test.context().home = original; }
};

void BM_StartupToTabFrame(benchmark::State& state) {
  preparedHome();
  spdlog::level::level_enum level = platform::log().level();
  platform::log().set_level(spdlog::level::warn);
  for (auto _ : state) {
    BenchContext bench;
    Stopwatch watch;
    ui::testing::Driver driver(bench.test);
    wandora_iphoneAppDelegate app;
    app.didFinishLaunching();
    // Pump until the frame is on top (the start-up runs on its worker).
    while (!dynamic_cast<WDRCustomTabbarController*>(app.navController()->topViewController())) {
      bench.test.loop().waitForWork(std::chrono::milliseconds(1));
      bench.test.loop().runPending();
    }
    gStartupMs.push_back(watch.ms());
    state.PauseTiming();
    bench.test.settle();
    state.ResumeTiming();
  }
  platform::log().set_level(level);
}

void BM_FloorStoreValuesAndCity(benchmark::State& state) {
  preparedHome();
  for (auto _ : state) {
    BenchContext bench;
    Stopwatch watch;
    WDRAppCache::initStoreCache();
    auto city = WDRAppCache::changeCurrentCity(1);
    benchmark::DoNotOptimize(city);
    gFloorMs.push_back(watch.ms());
  }
}

BENCHMARK(BM_FloorStoreValuesAndCity)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->UseRealTime();
BENCHMARK(BM_StartupToTabFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->UseRealTime();

}  // namespace
}  // namespace wandora

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double startup = wandora::median(wandora::gStartupMs), floor = wandora::median(wandora::gFloorMs);
  if (floor > 0) {
    std::printf("startup to tab frame: median %.1f ms, floor %.1f ms, ratio %.2f (target <= 300 ms)\n",
                startup, floor, startup / floor);
  }
  std::filesystem::remove_all(wandora::preparedHome());
  return 0;
}
