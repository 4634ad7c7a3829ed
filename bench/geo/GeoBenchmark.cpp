// Distance sort of a city-sized hotspot list and the automatic zoom level,
// each against a floor measured in the same run: the bare haversine over
// plain coordinate pairs (plus, for the sort, sorting the plain distances).
// The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geo/Distance.h"
#include "geo/MapZoom.h"
#include "store/records/WDRHotspot.h"

namespace wandora::bench {
namespace {

constexpr int kSortCount = 100000;
constexpr int kZoomCount = 10000;
const Coordinate kUser{30.2588, 120.1527};

// Hotspots scattered over about 40 km around West Lake, with the short texts
// a list row carries (names, introductions, picture paths).
std::vector<WDRHotspot> makeHotspots(int count) {
  std::mt19937 random(20261213);
  std::uniform_real_distribution<double> lat(-0.18, 0.18);
  std::uniform_real_distribution<double> lon(-0.2, 0.2);
  std::vector<WDRHotspot> list(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    WDRHotspot& h = list[static_cast<std::size_t>(i)];
    h.hotspotId = i + 1;
    h.hotspotTypeId = 1 + i % 5;
    h.hotspotName = "【西湖】景点第" + std::to_string(i + 1) + "号";
    h.intro = std::string("湖光山色，四季皆宜，步行可达，适合半日游览。") + std::to_string(i);
    h.smaImg = "img/hotspot/" + std::to_string(i + 1) + "_s.jpg";
    h.latitude = kUser.latitude + lat(random);
    h.longitude = kUser.longitude + lon(random);
    h.latiudeOffset = h.latitude - 0.0023;
    h.longitudeOffset = h.longitude + 0.0047;
    if (i % 97 == 0) h.latitude = h.longitude = 0;  // a few without a position
  }
  return list;
}

void BM_FloorSortPlainDistances(benchmark::State& state) {
  const auto hotspots = makeHotspots(kSortCount);
  std::vector<Coordinate> pairs;
  for (const auto& h : hotspots)
    pairs.push_back({h.latitude, h.longitude});
  std::vector<double> distances(pairs.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < pairs.size(); ++i)
      distances[i] = distanceBetween(pairs[i], kUser);
    std::sort(distances.begin(), distances.end());
    benchmark::DoNotOptimize(distances.data());
  }
  state.SetItemsProcessed(state.iterations() * kSortCount);
}

// The list as the session hands it out (a vector of records, moved in).
void BM_SortByDistance(benchmark::State& state) {
  const auto hotspots = makeHotspots(kSortCount);
  for (auto _ : state) {
    state.PauseTiming();
    auto copy = hotspots;
    state.ResumeTiming();
    auto sorted = sortByDistance(std::move(copy), kUser);
    benchmark::DoNotOptimize(sorted.data());
    state.PauseTiming();
    sorted = {};  // freeing is not part of the sort
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSortCount);
}

// A list of shared records (what screens keep for markers).
void BM_SortSharedByDistance(benchmark::State& state) {
  std::vector<std::shared_ptr<WDRHotspot>> shared;
  for (auto& h : makeHotspots(kSortCount))
    shared.push_back(std::make_shared<WDRHotspot>(std::move(h)));
  for (auto _ : state) {
    auto sorted = sortByDistance(shared, kUser);
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetItemsProcessed(state.iterations() * kSortCount);
}

void BM_FloorPlainDistanceSum(benchmark::State& state) {
  const auto hotspots = makeHotspots(kZoomCount);
  std::vector<Coordinate> pairs;
  for (const auto& h : hotspots)
    pairs.push_back({h.latitude, h.longitude});
  for (auto _ : state) {
    double sum = 0;
    for (const auto& pair : pairs)
      sum += distanceBetween(pair, kUser);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kZoomCount);
}

void BM_GetAutoMapLevel(benchmark::State& state) {
  const auto hotspots = makeHotspots(kZoomCount);
  for (auto _ : state) {
    int level = MapZoom::getAutoMapLevel(hotspots, kUser);
    benchmark::DoNotOptimize(level);
  }
  state.SetItemsProcessed(state.iterations() * kZoomCount);
}

BENCHMARK(BM_FloorSortPlainDistances)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortByDistance)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortSharedByDistance)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorPlainDistanceSum)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_GetAutoMapLevel)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Keeps the real and CPU times (in each benchmark's unit) so ratios can be printed.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      times[run.benchmark_name()] = run.GetAdjustedRealTime();
      cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  static double find(const std::map<std::string, double>& in, const std::string& prefix) {
    for (const auto& [name, time] : in)
      if (name.rfind(prefix, 0) == 0) return time;
    return 0;
  }
  std::map<std::string, double> times;
  std::map<std::string, double> cpuTimes;
};

}  // namespace
}  // namespace wandora::bench

int main(int argc, char** argv) {
  using namespace wandora::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // Wall and CPU figures: on a shared machine the CPU time is the steadier one.
  for (const auto* kind : {"wall", "cpu"}) {
    const auto& in = std::string(kind) == "wall" ? reporter.times : reporter.cpuTimes;
    const double sortFloor = RecordingReporter::find(in, "BM_FloorSortPlainDistances");
    const double sort = RecordingReporter::find(in, "BM_SortByDistance");
    const double shared = RecordingReporter::find(in, "BM_SortSharedByDistance");
    const double zoomFloor = RecordingReporter::find(in, "BM_FloorPlainDistanceSum");
    const double zoom = RecordingReporter::find(in, "BM_GetAutoMapLevel");
    if (sortFloor > 0 && sort > 0 && shared > 0) {
      std::printf(
          "\n[%s] sortByDistance of %d hotspots: %.2f ms (records), %.2f ms (shared records); floor "
          "(haversine "
          "and sort of plain doubles): %.2f ms; ratios %.2f / %.2f (target <= 20 ms)\n",
          kind, kSortCount, sort, shared, sortFloor, sort / sortFloor, shared / sortFloor);
    }
    if (zoomFloor > 0 && zoom > 0) {
      std::printf(
          "[%s] getAutoMapLevel over %d hotspots: %.3f ms; floor (plain haversine sum): %.3f ms; ratio %.2f "
          "(target <= 2 ms)\n",
          kind, kZoomCount, zoom / 1000, zoomFloor / 1000, zoom / zoomFloor);
    }
  }
  benchmark::Shutdown();
  return 0;
}
