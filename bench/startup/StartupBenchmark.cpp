// Start-up: from launching the application object to the tab frame on top of
// the main navigation stack (headless), offline, with a store that holds one
// installed city: the big city (20,000 hotspots, 5,000 notes in 20 note
// types) and, for comparison, a city of the demo city's size. The floor is
// the store work start-up cannot avoid: loading the store values and reading
// the current city. ListQueriesBenchmark.cpp times the content queries on the
// big city; `bench_startup --write-home DIR big|demo` writes a data area for
// the whole-process comparison of whole_process_start.sh.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CityHome.h"
#include "StartupHomes.h"
#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "platform/SystemServices.h"
#include "platform/testing/TestContext.h"
#include "screens/shell/ShellServices.h"
#include "screens/shell/WDRCustomTabbarController.h"
#include "app/AppScreens.h"
#include "screens/common/AppContext.h"
#include "screens/shell/wandora_iphoneAppDelegate.h"
#include "server/WDRAppCache.h"
#include "ui/testing/Driver.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;

constexpr int kHotspots = 20000;

// Per-iteration wall times of both benchmarks, for the ratio printed at the end.
std::vector<double> gStartupMs, gDemoStartupMs, gFloorMs;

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

}  // namespace

// One data area per city size for all runs, made once.
const fs::path& preparedHome(const bench::CitySize& size) {
  static std::map<std::string, fs::path> homes;
  auto it = homes.find(size.name);
  if (it != homes.end()) return it->second;
  auto dir = fs::temp_directory_path() /
             ("wandora-bench-startup-" + std::to_string(::getpid()) + "-" + std::to_string(homes.size()));
  bench::writeCityHome(dir, size);
  return homes.emplace(size.name, dir).first->second;
}

void removePreparedHomes() {
  for (const auto* size : {&bench::kBigCity, &bench::kDemoSizeCity})
    fs::remove_all(preparedHome(*size));
}

namespace {

const bench::CitySize& sizeOf(const benchmark::State& state) {
  return state.range(0) == 0 ? bench::kBigCity : bench::kDemoSizeCity;
}

// A test context whose data area is the prepared one (kept afterwards).
struct BenchContext {
  platform::testing::TestContext test;
  fs::path original;
  explicit BenchContext(const bench::CitySize& size) : original(test.context().home) {
    test.context().home = preparedHome(size);
    test.reachability().setReachable(false);
    test.context().services["processExit"] = std::make_shared<platform::RecordingProcessExit>();
  }
  ~BenchContext() { test.context().home = original; }
};

void BM_StartupToTabFrame(benchmark::State& state) {
  const auto& size = sizeOf(state);
  preparedHome(size);
  state.SetLabel(size.name);
  spdlog::level::level_enum level = platform::log().level();
  platform::log().set_level(spdlog::level::warn);
  for (auto _ : state) {
    BenchContext bench(size);
    Stopwatch watch;
    ui::testing::Driver driver(bench.test);
    AppContext screens;
    registerAppScreens(screens.registry());
    wandora_iphoneAppDelegate app(screens);
    app.didFinishLaunching();
    // Pump until the frame is on top (the start-up runs on its worker).
    while (!dynamic_cast<WDRCustomTabbarController*>(app.navController()->topViewController())) {
      bench.test.loop().waitForWork(std::chrono::milliseconds(1));
      bench.test.loop().runPending();
    }
    (state.range(0) == 0 ? gStartupMs : gDemoStartupMs).push_back(watch.ms());
    state.PauseTiming();
    bench.test.settle();
    state.ResumeTiming();
  }
  platform::log().set_level(level);
}

void BM_FloorStoreValuesAndCity(benchmark::State& state) {
  preparedHome(bench::kBigCity);
  for (auto _ : state) {
    BenchContext bench(bench::kBigCity);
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
BENCHMARK(BM_StartupToTabFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->UseRealTime();

}  // namespace
}  // namespace wandora

int main(int argc, char** argv) {
  using namespace wandora;
  if (argc == 4 && std::string(argv[1]) == "--write-home") {
    const std::string which = argv[3];
    if (which != "big" && which != "demo")
      return std::fprintf(stderr, "usage: bench_startup --write-home DIR big|demo\n"), 2;
    platform::log().set_level(spdlog::level::warn);
    bench::writeCityHome(argv[2], which == "big" ? bench::kBigCity : bench::kDemoSizeCity);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double startup = median(gStartupMs), demo = median(gDemoStartupMs), floor = median(gFloorMs);
  if (startup > 0) {
    std::printf(
        "startup to tab frame, big city: median %.1f ms (target <= 60 ms); %s: median %.1f ms; "
        "big/demo-size %.2f; floor (store values + current city, big city) median %.1f ms\n",
        startup, bench::kDemoSizeCity.name.c_str(), demo, demo > 0 ? startup / demo : 0.0, floor);
  }
  printListQueryMedians();
  removePreparedHomes();
  return 0;
}
