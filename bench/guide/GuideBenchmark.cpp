// The spoken guide on noisy walks, and what one of its ticks costs.
//
// First a table: for the demo West Lake walk and a synthetic dense old town
// (40 sights 25-60 m apart), seeded noisy replays (Gaussian noise of 5, 10
// and 20 m; 1-5% outliers 200-1,500 m off, a quarter of them lying about
// their accuracy) run through the plain rule (every fix exact, only the last
// one started not repeated) and through ours, fix by fix on the same fixes:
// the sights that should play and those played, plays, wrong plays (and the
// outliers that started them), repeats, and the delay from entering a zone
// to the start. WANDORA_GUIDE_REPLAYS sets the replays per row (100).
//
// Then the CPU time of one tick with 20,000 candidates, the plain rule
// against ours on the same moving fixes; the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "screens/map/WDRAudioGuide.h"
#include "screens/map/WalkSimulator.h"
#include "store/HotspotData.h"

namespace wandora::bench {
namespace {

using wandora::testing::CleanWalk;
using wandora::testing::FixNoise;
using wandora::testing::GuideRule;
using wandora::testing::ReplayOutcome;

struct Totals {
  long intended = 0, intendedPlayed = 0, plays = 0, wrong = 0, wrongHonest = 0, wrongLying = 0, repeats = 0;
  std::vector<int> delays;
  void add(const ReplayOutcome& o) {
    intended += o.intended;
    intendedPlayed += o.intendedPlayed;
    plays += o.plays;
    wrong += o.wrong;
    wrongHonest += o.wrongFromHonestOutliers;
    wrongLying += o.wrongFromLyingOutliers;
    repeats += o.repeats;
    delays.insert(delays.end(), o.delays.begin(), o.delays.end());
  }
  int percentile(double share) {
    if (delays.empty()) return 0;
    std::sort(delays.begin(), delays.end());
    return delays[std::min(delays.size() - 1, static_cast<std::size_t>(share * delays.size()))];
  }
};

void printWalkTable(int replays) {
  std::vector<CleanWalk> walks;
  if (auto westLake =
          testing::westLakeWalk(WANDORA_SOURCE_RESOURCES "/tracks/west-lake-walk.gpx", WANDORA_DEMO_DIR))
    walks.push_back(*westLake);
  walks.push_back(testing::oldTownWalk());
  const FixNoise settings[] = {
      {5, 0.03, 0.25}, {10, 0.01, 0.25}, {10, 0.03, 0.25}, {10, 0.05, 0.25}, {20, 0.03, 0.25}};
  std::printf("%d seeded replays per row; commentaries of 15 s heard in full; a fix a second\n", replays);
  std::printf("%-24s %5s %5s %-5s %9s %7s %6s %7s %7s %7s %8s %8s\n", "walk", "sigma", "outl", "rule",
              "intended", "played", "plays", "wrong", "honest", "lying", "repeats", "delay50/90");
  for (const auto& walk : walks) {
    for (const auto& noise : settings) {
      Totals plain, ours;
      for (int seed = 1; seed <= replays; ++seed) {
        const auto fixes = testing::noisyReplay(walk, noise, static_cast<std::uint64_t>(seed));
        plain.add(testing::replayGuide(walk, fixes, GuideRule::Plain));
        ours.add(testing::replayGuide(walk, fixes, GuideRule::Ours));
      }
      for (auto [name, t] : {std::pair{"plain", &plain}, std::pair{"ours", &ours}}) {
        std::printf("%-24s %5.0f %4.0f%% %-5s %9ld %6.1f%% %6ld %7ld %7ld %7ld %8ld %5d/%d\n",
                    walk.name.c_str(), noise.sigma, noise.outlierShare * 100, name, t->intended,
                    t->intended ? 100.0 * static_cast<double>(t->intendedPlayed) / t->intended : 0.0,
                    t->plays, t->wrong, t->wrongHonest, t->wrongLying, t->repeats, t->percentile(0.5),
                    t->percentile(0.9));
      }
    }
  }
  std::fflush(stdout);
}

// ------------------------------------------------------------ one tick

constexpr int kBigCity = 20000;

const std::vector<WDRHotspot>& bigCity() {
  static const std::vector<WDRHotspot> hotspots = makeHotspots(kBigCity);
  return hotspots;
}

// A walker going 650 m north through the city's middle and back, a fix a
// second, good to 8 m, with its course.
std::vector<platform::Location> walkerFixes() {
  std::vector<platform::Location> fixes;
  for (int i = 0; i < 1000; ++i) {
    const int step = i < 500 ? i : 1000 - i;
    platform::Location fix;
    fix.latitude = 30.25 + step * 1.3 / 111195.0;
    fix.longitude = 120.15;
    fix.horizontalAccuracy = 8;
    fix.course = i < 500 ? 0 : 180;
    fix.speed = 1.3;
    fixes.push_back(fix);
  }
  return fixes;
}

void BM_PlainGuideTick(benchmark::State& state) {
  auto candidates = bigCity();
  const auto fixes = walkerFixes();
  const AudioGuideRadii radii = WDRAudioGuide::radiiForTravelMode(std::nullopt);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& fix = fixes[i++ % fixes.size()];
    const AudioGuideStep step =
        WDRAudioGuide::step(candidates, {fix.latitude, fix.longitude}, radii, false, 0);
    benchmark::DoNotOptimize(step.play);
  }
}

void BM_OurGuideTick(benchmark::State& state) {
  auto candidates = bigCity();
  auto fixes = walkerFixes();
  const AudioGuideRadii radii = WDRAudioGuide::radiiForTravelMode(std::nullopt);
  const AudioGuideMotion motion = WDRAudioGuide::motionForTravelMode(std::nullopt);
  WDRAudioGuide guide;
  double now = 1000;
  std::size_t i = 0;
  for (auto _ : state) {
    auto fix = fixes[i++ % fixes.size()];
    fix.timestamp = now;
    const AudioGuideStep step = guide.update(candidates, fix, now, radii, motion, false, 0);
    now += 1;
    benchmark::DoNotOptimize(step.play);
  }
}

// Five repetitions each; the ratio is of the medians (the machine is shared).
BENCHMARK(BM_PlainGuideTick)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_OurGuideTick)->Unit(benchmark::kMicrosecond)->Repetitions(5);

std::map<std::string, double>& timings() {
  static std::map<std::string, double> measured;
  return measured;
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        timings()[run.run_name.function_name] =
            run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
};

}  // namespace
}  // namespace wandora::bench

int main(int argc, char** argv) {
  const char* replays = std::getenv("WANDORA_GUIDE_REPLAYS");
  wandora::bench::printWalkTable(replays ? std::max(1, std::atoi(replays)) : 100);
  benchmark::Initialize(&argc, argv);
  wandora::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = wandora::bench::timings();
  auto plain = t.find("BM_PlainGuideTick"), ours = t.find("BM_OurGuideTick");
  if (plain != t.end() && ours != t.end() && plain->second > 0)
    std::printf("our guide tick / plain guide tick (20,000 candidates, median CPU): %.2f\n",
                ours->second / plain->second);
  benchmark::Shutdown();
  return 0;
}
