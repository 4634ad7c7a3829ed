// The map tab with the big city (20,000 hotspots): one tick of the spoken
// guide (a position to its decision) and one map frame with every marker of
// the shown region, in the headless model and drawn by the Qt shell
// offscreen. Each is set against the geo logic alone, measured in the same
// run: the bare distances for the guide, the region test and point
// conversion of the same markers for the frame. The ratios (of CPU time)
// are printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geo/Distance.h"
#include "geo/MapMarkers.h"
#include "geo/MapZoom.h"
#include "platform/testing/TestContext.h"
#include "screens/common/HotspotAnnotation.h"
#include "screens/common/HotspotMarkerView.h"
#include "screens/map/WDRAudioGuide.h"
#include "store/HotspotData.h"
#include "ui/MapView.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#ifdef WANDORA_BENCH_QT
#include <QApplication>

#include "qt/QtShell.h"
#include "qt/QtWindow.h"
#endif

namespace wandora::bench {
namespace {

constexpr int kBigCity = 20000;
// A traveller in the middle of the city, beside one of its sights.
const Coordinate kWalker{30.25, 120.15};
const ui::Rect kMapFrame{0, 0, 320, 367};

const std::vector<WDRHotspot>& bigCity() {
  static const std::vector<WDRHotspot> hotspots = makeHotspots(kBigCity);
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

// ------------------------------------------------------------ map frame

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

// A screen holding the map, as the map tab does: hotspot markers by type.
class MapScreen : public ui::ViewController, public ui::MapViewDelegate {
 public:
  void viewDidLoad() override {
    map = std::make_shared<ui::MapView>(kMapFrame);
    map->setDelegate(this);
    view()->addSubview(map);
  }
  std::shared_ptr<ui::AnnotationView> viewForAnnotation(ui::MapView& m,
                                                        const std::shared_ptr<ui::Annotation>& a) override {
    return HotspotMarkerView::forAnnotation(m, std::static_pointer_cast<HotspotAnnotation>(a));
  }
  // One frame: the previous markers go, every hotspot of the region gets one.
  std::size_t drawRegion(const Region& region) {
    map->removeAnnotations(std::vector<std::shared_ptr<ui::Annotation>>(map->annotations()));
    std::vector<std::shared_ptr<ui::Annotation>> markers;
    for (const auto& h : bigCity()) {
      const Coordinate pair = coordinateForMapType(h, kMapTypeStandard);
      if (!isDrawableMarkerCoordinate(pair) || !region.contains(pair)) continue;
      auto marker = std::make_shared<HotspotAnnotation>();
      marker->coordinate = {pair.latitude, pair.longitude};
      marker->title = h.hotspotName.value_or("");
      marker->hotspot = std::make_shared<const WDRHotspot>(h);
      markers.push_back(std::move(marker));
    }
    map->addAnnotations(markers);
    return markers.size();
  }
  std::shared_ptr<ui::MapView> map;
};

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

void BM_MapFrameHeadless(benchmark::State& state) {
  platform::testing::TestContext context;
  auto screen = std::make_shared<MapScreen>();
  ui::Window::main().setRootViewController(screen);
  screen->map->setRegion(regionAt(static_cast<unsigned>(state.range(0))).shown);
  const Region region = regionAt(static_cast<unsigned>(state.range(0)));
  std::size_t shown = 0;
  for (auto _ : state) {
    shown = screen->drawRegion(region);
    ui::Window::main().layoutAll();
  }
  state.counters["markers"] = static_cast<double>(shown);
  ui::Window::main().setRootViewController(nullptr);
}

#ifdef WANDORA_BENCH_QT
void BM_MapFrameQtOffscreen(benchmark::State& state) {
  platform::testing::TestContext context;
  qt::QtShell shell;
  auto screen = std::make_shared<MapScreen>();
  ui::Window::main().setRootViewController(screen);
  shell.show();
  const Region region = regionAt(static_cast<unsigned>(state.range(0)));
  screen->map->setRegion(region.shown);
  std::size_t shown = 0;
  for (auto _ : state) {
    shown = screen->drawRegion(region);
    ui::Window::main().layoutAll();
    shell.window().sync();
    QImage frame = shell.window().grab().toImage();
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.counters["markers"] = static_cast<double>(shown);
  ui::Window::main().setRootViewController(nullptr);
}
#endif

// Zoom 14 is the map tab's own level; 12 and 10 show more of the city.
BENCHMARK(BM_FloorGuideDistances)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuideTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorRegionPoints)->Arg(14)->Arg(12)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapFrameHeadless)->Arg(14)->Arg(12)->Arg(10)->Unit(benchmark::kMicrosecond);
#ifdef WANDORA_BENCH_QT
BENCHMARK(BM_MapFrameQtOffscreen)->Arg(14)->Arg(12)->Arg(10)->Unit(benchmark::kMillisecond);
#endif

// Keeps each run's time per iteration to print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs)
      // CPU seconds per iteration: the ratios hold on a machine shared with
      // other work, where wall time mostly measures waiting.
      if (!run.error_occurred)
        timings()[run.benchmark_name()] =
            run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
};

double ratio(const std::string& measured, const std::string& floor) {
  const auto& t = timings();
  auto a = t.find(measured), b = t.find(floor);
  if (a == t.end() || b == t.end() || b->second <= 0) return 0;
  return a->second / b->second;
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
  using wandora::bench::ratio;
  std::printf("guide tick / bare distances: %.2f\n", ratio("BM_GuideTick", "BM_FloorGuideDistances"));
  for (const char* zoom : {"14", "12", "10"}) {
    const std::string floor = std::string("BM_FloorRegionPoints/") + zoom;
    std::printf("zoom %s: headless frame / region points: %.1f", zoom,
                ratio(std::string("BM_MapFrameHeadless/") + zoom, floor));
#ifdef WANDORA_BENCH_QT
    std::printf(", Qt offscreen frame / region points: %.1f",
                ratio(std::string("BM_MapFrameQtOffscreen/") + zoom, floor));
#endif
    std::printf("\n");
  }
  benchmark::Shutdown();
  return 0;
}
