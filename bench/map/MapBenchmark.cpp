// The map with the big city (20,000 hotspots) on it, as the map tab shows it:
// one frame while the map is panned and one while it is pinched, at zoom 10
// (the city's overview, markers grouped), 12, 14 (the tab's own level) and
// 16, in the headless model and drawn by the Qt shell offscreen; each is
// printed with the number of markers and groups drawn. The floor, measured
// in the same run, is finding and projecting the points alone: a pass over
// the city's hotspots keeping those in the region and converting each to a
// point. Then the map tab's opening, from the tab's screen made to its first
// frame with markers, on the big city and on a city of the demo's size, and
// one tick of the spoken guide against its bare distances. The ratios (of CPU
// time; wall time for the opening, which waits for workers) are printed at
// the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "../startup/CityHome.h"
#include "app/AppScreens.h"
#include "geo/Distance.h"
#include "geo/MapMarkers.h"
#include "geo/MapZoom.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"
#include "screens/common/AppContext.h"
#include "screens/common/HotspotAnnotation.h"
#include "screens/common/HotspotMarkerView.h"
#include "screens/common/ScreenNames.h"
#include "screens/map/MapServices.h"
#include "screens/map/WDRAudioGuide.h"
#include "server/WDRAppCache.h"
#include "store/HotspotData.h"
#include "store/dao/WDRHotspotDao.h"
#include "ui/MapView.h"
#include "ui/MarkerGroupView.h"
#include "ui/NavigationController.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#ifdef WANDORA_BENCH_QT
#include <QApplication>

#include "qt/QtShell.h"
#include "qt/QtWindow.h"
#include "qt/ViewPeer.h"
#endif

namespace wandora::bench {
namespace {

constexpr int kBigCityHotspots = 20000;
// A traveller in the middle of the city, beside one of its sights.
const Coordinate kWalker{30.25, 120.15};
const ui::Rect kMapFrame{0, 0, 320, 367};
// The map tab groups markers at the levels below those it centres at.
constexpr int kGroupingMaxZoom = 10;

const std::vector<WDRHotspot>& bigCity() {
  static const std::vector<WDRHotspot> hotspots = makeHotspots(kBigCityHotspots);
  return hotspots;
}

std::map<std::string, double>& timings() {
  static std::map<std::string, double> measured;
  return measured;
}

// ------------------------------------------------------------ guide tick

void BM_FloorGuideDistances(benchmark::State& state) {
  std::vector<Coordinate> pairs;
  for (const auto& h : bigCity())
    pairs.push_back({h.latitude, h.longitude});
  for (auto _ : state) {
    double best = 1e300;
    for (const auto& pair : pairs) {
      const double d = distanceBetween(pair, kWalker);
      if (d < best) best = d;
    }
    benchmark::DoNotOptimize(best);
  }
}

void BM_GuideTick(benchmark::State& state) {
  auto candidates = bigCity();
  const AudioGuideRadii radii = WDRAudioGuide::radiiForTravelMode(std::nullopt);
  std::size_t fetched = 0;
  for (auto _ : state) {
    const AudioGuideStep step = WDRAudioGuide::step(candidates, kWalker, radii, false, 0);
    fetched = step.preDownload.size();
    benchmark::DoNotOptimize(step.play);
  }
  state.counters["pre_downloads"] = static_cast<double>(fetched);
}

// ------------------------------------------------------------ map frames

// The hotspots whose map pair lies in the region shown at `zoom`.
struct Region {
  ui::CoordinateRegion shown;
  bool contains(const Coordinate& c) const {
    return std::abs(c.latitude - shown.center.latitude) <= shown.span.latitudeDelta / 2 &&
           std::abs(c.longitude - shown.center.longitude) <= shown.span.longitudeDelta / 2;
  }
};

Region regionAt(unsigned zoom) {
  const MapRegion r = MapZoom::setCenterCoordinate(kWalker, zoom, {kMapFrame.width(), kMapFrame.height()});
  return {{{r.center.latitude, r.center.longitude}, {r.span.latitudeDelta, r.span.longitudeDelta}}};
}

// A screen holding the map with a marker for every drawable hotspot of the
// city, as the map tab draws them (type icons, grouping below its levels).
class MapScreen : public ui::ViewController, public ui::MapViewDelegate {
 public:
  void viewDidLoad() override {
    map = std::make_shared<ui::MapView>(kMapFrame);
    map->setDelegate(this);
    map->setGroupingMaxZoom(kGroupingMaxZoom);
    view()->addSubview(map);
    std::vector<std::shared_ptr<ui::Annotation>> markers;
    for (const auto& h : bigCity()) {
      const Coordinate pair = coordinateForMapType(h, kMapTypeStandard);
      if (!isDrawableMarkerCoordinate(pair)) continue;
      auto marker = std::make_shared<HotspotAnnotation>();
      marker->coordinate = {pair.latitude, pair.longitude};
      marker->title = h.hotspotName.value_or("");
      marker->hotspot = std::make_shared<const WDRHotspot>(h);
      markers.push_back(std::move(marker));
    }
    map->addAnnotations(markers);
  }
  ~MapScreen() override {
    if (map) map->setDelegate(nullptr);
  }
  std::shared_ptr<ui::AnnotationView> viewForAnnotation(ui::MapView& m,
                                                        const std::shared_ptr<ui::Annotation>& a) override {
    return HotspotMarkerView::forAnnotation(m, std::static_pointer_cast<HotspotAnnotation>(a));
  }
  // Markers and groups drawn inside the map's bounds.
  std::pair<std::size_t, std::size_t> drawn() const {
    std::size_t markers = 0, groups = 0;
    const ui::Rect bounds = map->bounds();
    for (const auto& view : map->subviews()) {
      const ui::Rect f = view->frame();
      const bool inside =
          f.maxX() > bounds.x() && f.x() < bounds.maxX() && f.maxY() > bounds.y() && f.y() < bounds.maxY();
      if (!dynamic_cast<ui::AnnotationView*>(view.get()) || !inside) continue;
      if (dynamic_cast<ui::MarkerGroupView*>(view.get()))
        ++groups;
      else
        ++markers;
    }
    return {markers, groups};
  }
  std::shared_ptr<ui::MapView> map;
};

std::shared_ptr<ui::MapView> findMap(ui::View& view) {
  for (const auto& child : view.subviews()) {
    if (auto map = std::dynamic_pointer_cast<ui::MapView>(child)) return map;
    if (auto found = findMap(*child)) return found;
  }
  return nullptr;
}

void BM_FloorRegionPoints(benchmark::State& state) {
  const Region region = regionAt(static_cast<unsigned>(state.range(0)));
  ui::MapView map(kMapFrame);
  map.setRegion(region.shown);
  std::size_t shown = 0;
  for (auto _ : state) {
    shown = 0;
    for (const auto& h : bigCity()) {
      const Coordinate pair = coordinateForMapType(h, kMapTypeStandard);
      if (!isDrawableMarkerCoordinate(pair) || !region.contains(pair)) continue;
      benchmark::DoNotOptimize(map.convertCoordinateToPoint({pair.latitude, pair.longitude}));
      ++shown;
    }
  }
  state.counters["markers"] = static_cast<double>(shown);
}

// One finger step of a pan (8 points, back and forth) or of a pinch (a tenth
// in and out, staying at the level): the map model's work of a frame, and,
// with `draw`, the Qt window's.
enum class Gesture { Pan, Zoom };

template <typename Draw>
void mapFrames(benchmark::State& state, platform::testing::TestContext& context, Gesture gesture, Draw draw) {
  platform::log().set_level(spdlog::level::warn);
  auto screen = std::make_shared<MapScreen>();
  ui::Window::main().setRootViewController(screen);
  screen->map->setRegion(regionAt(static_cast<unsigned>(state.range(0))).shown);
  // The grouping of the level is made before the first frame is timed, as
  // it is while the traveller looks at the map before moving it.
  context.settle();
  draw();
  int step = 0;
  for (auto _ : state) {
    const bool forth = (step++ % 2) == 0;
    if (gesture == Gesture::Pan)
      screen->map->userPan(forth ? 8 : -8, forth ? 4 : -4);
    else
      screen->map->userZoomAt(ui::Point{160, 180}, forth ? 1.1 : 1 / 1.1);
    ui::Window::main().layoutAll();
    draw();
  }
  const auto [markers, groups] = screen->drawn();
  state.counters["markers"] = static_cast<double>(markers);
  state.counters["groups"] = static_cast<double>(groups);
  state.counters["views"] = static_cast<double>(screen->map->subviews().size());
  ui::Window::main().setRootViewController(nullptr);
}

void BM_PanFrameHeadless(benchmark::State& state) {
  platform::testing::TestContext context;
  mapFrames(state, context, Gesture::Pan, [] {});
}

void BM_ZoomFrameHeadless(benchmark::State& state) {
  platform::testing::TestContext context;
  mapFrames(state, context, Gesture::Zoom, [] {});
}

#ifdef WANDORA_BENCH_QT
// The Qt frame: the window brought up to date with the model and the map's
// widget painted into an image.
void qtFrames(benchmark::State& state, Gesture gesture) {
  platform::testing::TestContext context;
  qt::QtShell shell;
  shell.show();
  QImage frame(static_cast<int>(kMapFrame.width() * 2), static_cast<int>(kMapFrame.height() * 2),
               QImage::Format_ARGB32_Premultiplied);
  std::shared_ptr<ui::MapView> map;
  mapFrames(state, context, gesture, [&] {
    shell.window().sync();
    if (!map) map = findMap(ui::Window::main());
    if (auto* peer = map ? shell.window().peerFor(*map) : nullptr) peer->render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  });
}

void BM_PanFrameQtOffscreen(benchmark::State& state) {
  qtFrames(state, Gesture::Pan);
}

void BM_ZoomFrameQtOffscreen(benchmark::State& state) {
  qtFrames(state, Gesture::Zoom);
}
#endif

// ------------------------------------------------------------ map tab opening

std::map<std::string, std::filesystem::path>& homes() {
  static std::map<std::string, std::filesystem::path> written;
  return written;
}

const std::filesystem::path& cityHome(const CitySize& size) {
  auto& homes = bench::homes();
  auto it = homes.find(size.name);
  if (it != homes.end()) return it->second;
  const auto home = std::filesystem::temp_directory_path() /
                    ("wandora-bench-map-" + std::to_string(::getpid()) + "-" + std::to_string(size.hotspots));
  writeCityHome(home, size);
  return homes[size.name] = home;
}

// Milliseconds of each opening of the map tab, by city.
std::map<std::string, std::vector<double>>& openings() {
  static std::map<std::string, std::vector<double>> measured;
  return measured;
}

// From the map tab's screen made (the tab tapped for the first time) to its
// first frame with markers: the nearby search answered (the 20 nearest, as
// the server does), the markers drawn. The big city and the demo-size city
// are opened in turn in one process, each opening timed on its own, so that
// neither gains from the process having warmed up on the other.
void BM_MapTabOpen(benchmark::State& state) {
  platform::testing::TestContext context;
  platform::log().set_level(spdlog::level::warn);
  AppContext app{/*strictRegistry=*/true};
  registerAppScreens(app.registry());
  WDRCity city;
  city.cityId = kCityId;
  city.cityName = "杭州";
  city.pinyin = "hangzhou";
  city.latitude = 30.27;
  city.longitude = 120.15;
  struct Opened {
    const CitySize* size;
    std::filesystem::path home;
    std::vector<WDRHotspot> nearest;
  };
  std::vector<Opened> cities;
  for (const CitySize* size : {&kBigCity, &kDemoSizeCity}) {
    Opened opened{size, cityHome(*size), {}};
    context.context().home = opened.home;
    auto all = WDRHotspotDao().getHotspotListByCity(kCityId);
    opened.nearest.assign(all.begin(), all.begin() + std::min<std::size_t>(all.size(), 20));
    cities.push_back(std::move(opened));
  }
  auto& s = app.services<MapServices>();
  s.currentCity = [city] { return std::make_shared<const WDRCity>(city); };
  s.sessionHotspots = [] { return WDRHotspotDao().getHotspotListByCity(kCityId); };
  s.specialMessages = [](std::int32_t) { return std::optional(std::vector<WDRSpecMes>{}); };
  s.geocode = [](const std::string&) { return Coordinate{}; };
  s.hourOfDay = [] { return 9; };
  std::size_t markers = 0;
  // Until the first frame with markers: the screen's work handed back as it
  // comes, as the window's loop runs it (work still running on other
  // workers, such as the session's whole list, is not waited for).
  auto open = [&](const Opened& opened) {
    context.context().home = opened.home;
    s.nearbyHotspots = [nearest = opened.nearest](double, double, const std::string&, int) {
      return std::optional<std::vector<WDRHotspot>>(nearest);
    };
    const auto start = std::chrono::steady_clock::now();
    auto nav = std::make_shared<ui::NavigationController>(app.registry().make(screens::kNavMap));
    ui::Window::main().setRootViewController(nav);
    auto& loop = *context.context().mainLoop;
    for (int turn = 0; turn < 100000; ++turn) {
      loop.runPending();
      markers = 0;
      if (auto map = findMap(ui::Window::main()))
        for (const auto& view : map->subviews())
          markers += dynamic_cast<ui::AnnotationView*>(view.get()) != nullptr;
      if (markers > 0) break;
      loop.waitForWork(std::chrono::milliseconds(1));
    }
    ui::Window::main().layoutAll();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ui::Window::main().setRootViewController(nullptr);
    nav.reset();
    context.settle();
    return ms;
  };
  // One opening of each first, untimed: what a process does once (its first
  // workers and their stacks) is not a city's cost.
  for (const auto& opened : cities)
    open(opened);
  for (auto _ : state)
    for (const auto& opened : cities)
      openings()[opened.size->name].push_back(open(opened));
  state.counters["markers"] = static_cast<double>(markers);
}

double medianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// Zoom 14 is the map tab's own level; 12 and 10 show more of the city (10
// grouped), 16 a street.
BENCHMARK(BM_FloorGuideDistances)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuideTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorRegionPoints)->Arg(10)->Arg(12)->Arg(14)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanFrameHeadless)->Arg(10)->Arg(12)->Arg(14)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoomFrameHeadless)->Arg(10)->Arg(12)->Arg(14)->Arg(16)->Unit(benchmark::kMicrosecond);
#ifdef WANDORA_BENCH_QT
BENCHMARK(BM_PanFrameQtOffscreen)->Arg(10)->Arg(12)->Arg(14)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoomFrameQtOffscreen)->Arg(10)->Arg(12)->Arg(14)->Arg(16)->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(BM_MapTabOpen)->UseRealTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration to print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs)
      // CPU seconds per iteration: the ratios hold on a machine shared with
      // other work, where wall time mostly measures waiting. The opening
      // waits for its workers: its wall time is what counts.
      if (!run.error_occurred)
        timings()[run.benchmark_name()] =
            (run.run_name.function_name == "BM_MapTabOpen" ? run.GetAdjustedRealTime()
                                                           : run.GetAdjustedCPUTime()) /
            benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
};

double ratio(const std::string& measured, const std::string& floor) {
  const auto& t = timings();
  auto a = t.find(measured), b = t.find(floor);
  if (a == t.end() || b == t.end() || b->second <= 0) return 0;
  return a->second / b->second;
}

double millis(const std::string& name) {
  auto it = timings().find(name);
  return it == timings().end() ? 0 : it->second * 1e3;
}

}  // namespace
}  // namespace wandora::bench

int main(int argc, char** argv) {
#ifdef WANDORA_BENCH_QT
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
#endif
  benchmark::Initialize(&argc, argv);
  wandora::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  using wandora::bench::millis;
  using wandora::bench::ratio;
  std::printf("guide tick / bare distances: %.2f\n", ratio("BM_GuideTick", "BM_FloorGuideDistances"));
  for (const char* zoom : {"10", "12", "14", "16"}) {
    const std::string floor = std::string("BM_FloorRegionPoints/") + zoom;
    std::printf("zoom %s (floor %.2f ms):", zoom, millis(floor));
    for (const char* kind :
         {"PanFrameHeadless", "ZoomFrameHeadless", "PanFrameQtOffscreen", "ZoomFrameQtOffscreen"}) {
      const std::string name = std::string("BM_") + kind + "/" + zoom;
      if (millis(name) > 0) std::printf("  %s %.2f ms = %.2fx", kind, millis(name), ratio(name, floor));
    }
    std::printf("\n");
  }
  {
    using wandora::bench::medianOf;
    using wandora::bench::openings;
    const double big = medianOf(openings()[wandora::bench::kBigCity.name]);
    const double demo = medianOf(openings()[wandora::bench::kDemoSizeCity.name]);
    if (big > 0 && demo > 0)
      std::printf("map tab open (median, wall): big city %.3f ms, demo-size city %.3f ms: %.2fx\n", big, demo,
                  big / demo);
  }
  for (const auto& [name, home] : wandora::bench::homes())
    std::filesystem::remove_all(home);
  benchmark::Shutdown();
  return 0;
}
