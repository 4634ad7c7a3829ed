// Browsing a big city, headless: from tapping a channel of the grid to the
// first frame of its list (the rows laid out), and from a keyword typed into
// the list's search bar to its results, each against the same store query
// run alone. The city holds 20,000 channels; the tapped one has 2,000
// children, a tenth of them named after the lake. The ratios of the medians
// are printed at the end. Each benchmark also counts "cpu_all_ms": the CPU
// time of every thread of the process per pass (the screen's worker
// included), which a busy machine disturbs far less than the real time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "../store/MedianReporter.h"
#include "app/AppScreens.h"
#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"
#include "screens/channels/ChannelsServices.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "server/WDRAppCache.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRCityDao.h"
#include "ui/NavigationController.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/testing/Driver.h"

namespace wandora::bench {
namespace {

constexpr std::int32_t kCity = 3;
constexpr std::int32_t kFood = 10;
constexpr int kChildren = 2000;
constexpr int kChannels = 20000;
const std::string kKeyword = "西湖";

struct World {
  platform::testing::TestContext test;
  ui::testing::Driver driver{test};
  AppContext app;
  std::shared_ptr<ui::NavigationController> nav;

  World() {
    registerAppScreens(app.registry());
    WDRSysConfig::initDataBase();
    WDRCity city;
    city.cityId = kCity;
    city.cityName = "上海";
    city.pinyin = "shanghai";
    city.isDownload = 1;
    WDRCityDao().insert(city);
    test.reachability().setReachable(false);
    WDRAppCache::changeCurrentCity(kCity);
    std::vector<WDRChannel> channels;
    const char* tops[] = {"美食", "景点", "住宿", "购物", "娱乐", "交通", "攻略", "活动", "夜生活", "亲子"};
    for (int t = 0; t < 10; ++t)
      channels.push_back(channel(kFood + t, 0, tops[t], 0, 3));
    for (int i = 0; i < kChannels - 10; ++i) {
      const int parent = i < kChildren ? kFood : kFood + 1 + i % 9;
      const std::string name = (i % 10 == 0 ? kKeyword + "边餐厅 " : "餐厅 ") + std::to_string(i);
      channels.push_back(channel(1000 + i, parent, name, 5, 0, 100000 + i));
    }
    WDRChannelDao().batchTable(WDRChannelDao::kTable, channels);
    // No server in the way: the list refresh and the searches are local.
    auto& s = app.services<ChannelsServices>();
    s.requestChannelList = [](std::int32_t, std::int32_t) {};
  }

  static WDRChannel channel(std::int32_t id, std::int32_t parent, std::string name, int type, int showType,
                            std::int32_t objId = 0) {
    WDRChannel c;
    c.channelId = id;
    c.parentId = parent;
    c.name = std::move(name);
    c.type = type;
    c.showType = showType;
    c.objId = objId;
    c.orderId = id;
    c.isValid = 1;
    c.isPub = 1;
    c.cityId = kCity;
    c.intro = "沿湖而建的老字号，招牌菜是醋鱼和龙井虾仁，窗外就是湖景。";
    return c;
  }

  void showGrid() {
    ScreenArguments args;
    nav = std::make_shared<ui::NavigationController>(app.registry().make(screens::kChannelType, args));
    driver.window().setRootViewController(nav);
    driver.settle();
  }
  void openFood() {
    driver.tap(*driver.findByAccessibilityLabel("美食"));
    driver.settle();
    driver.advance(1);  // the push ends
    driver.window().layoutAll();
  }
  int rows() {
    auto* table = driver.findKind<ui::TableView>();
    return table ? table->numberOfRows(0) : -1;
  }
};

World* world = nullptr;

// CPU time used so far by all threads of the process, in milliseconds.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Adds up the process's CPU time of the timed parts of a benchmark.
struct CpuCounter {
  double total = 0, started = 0;
  void start() { started = processCpuMs(); }
  void stop() { total += processCpuMs() - started; }
  void report(benchmark::State& state) const {
    if (state.iterations() > 0)
      state.counters["cpu_all_ms"] = total / static_cast<double>(state.iterations());
  }
};

void BM_TapChannelToFirstFrame(benchmark::State& state) {
  CpuCounter cpu;
  for (auto _ : state) {
    state.PauseTiming();
    world->showGrid();
    state.ResumeTiming();
    cpu.start();
    world->openFood();
    cpu.stop();
  }
  cpu.report(state);
  if (world->rows() != kChildren) state.SkipWithError("the list does not show every child");
}

void BM_ChildrenQueryAlone(benchmark::State& state) {
  auto children = ChannelsServices::defaults().children;
  std::size_t n = 0;
  CpuCounter cpu;
  for (auto _ : state) {
    cpu.start();
    n = children(kFood, kCity).size();
    cpu.stop();
  }
  cpu.report(state);
  if (n != kChildren) state.SkipWithError("wrong number of children");
}

void BM_KeywordToResults(benchmark::State& state) {
  world->showGrid();
  world->openFood();
  auto* bar = world->driver.findKind<ui::SearchBar>();
  CpuCounter cpu;
  for (auto _ : state) {
    state.PauseTiming();
    bar->setText("");
    world->driver.type(bar->textField(), kKeyword);
    world->driver.settle();
    // From the search key to the results laid out.
    state.ResumeTiming();
    cpu.start();
    world->driver.pressReturn();
    world->driver.settle();
    world->driver.window().layoutAll();
    cpu.stop();
  }
  cpu.report(state);
  if (world->rows() != kChildren / 10) state.SkipWithError("the search found the wrong rows");
}

void BM_KeywordQueryAlone(benchmark::State& state) {
  auto matching = ChannelsServices::defaults().matchingChildren;
  std::size_t n = 0;
  CpuCounter cpu;
  for (auto _ : state) {
    cpu.start();
    n = matching(kFood, kCity, {}, kKeyword).size();
    cpu.stop();
  }
  cpu.report(state);
  if (n != kChildren / 10) state.SkipWithError("wrong number of matches");
}

BENCHMARK(BM_TapChannelToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChildrenQueryAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeywordToResults)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeywordQueryAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace wandora::bench

int main(int argc, char** argv) {
  using namespace wandora;
  bench::World state;
  platform::log().set_level(spdlog::level::warn);
  bench::world = &state;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* what, const char* screen, const char* alone) {
    const double a = reporter.median(screen), b = reporter.median(alone);
    if (a > 0 && b > 0)
      std::printf("%s: screen %.2f ms, query alone %.2f ms, ratio of medians %.2f\n", what, a, b, a / b);
  };
  std::printf("\n");
  ratio("channel tap to the list's first frame (2,000 rows)", "BM_TapChannelToFirstFrame",
        "BM_ChildrenQueryAlone");
  ratio("keyword to its results (200 rows)", "BM_KeywordToResults", "BM_KeywordQueryAlone");
  bench::world = nullptr;
  return 0;
}
