// Turning a 10,000-hotspot list answer into records, alone and together with
// writing them to the store, against two floors measured in the same run:
// simdjson parsing the text without mapping, and the store's own batch
// replacement of the same records.
#include <benchmark/benchmark.h>

#include <simdjson.h>

#include "HotspotListAnswer.h"
#include "core/WDRSysConfig.h"
#include "platform/testing/TestContext.h"
#include "server/WDRHotspotService.h"
#include "store/dao/WDRHotspotDao.h"

namespace wandora::bench {
namespace {

// Checked against each result's hotspot count at the end of the parse benchmark.
constexpr int kHotspots = 10000;

// Built on first use and shared by every benchmark and by main's size figure, so building the text
// is never inside a timed loop.
const std::string& answer() {
  static const std::string text = makeHotspotListAnswer(kHotspots);
  return text;
}

// Floor: simdjson's DOM parse of the whole text, with no mapping into records.
void BM_ParseFloor_SimdjsonOnly(benchmark::State& state) {
  simdjson::dom::parser parser;
  const auto& text = answer();
  for (auto _ : state) {
    simdjson::dom::element root;
    auto error = parser.parse(text).get(root);
    benchmark::DoNotOptimize(error);
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseHotspotList(benchmark::State& state) {
  // Wrapped once, outside the loop, so copying the text into the optional is not timed.
  const std::optional<std::string> text = answer();
  std::size_t count = 0;
  for (auto _ : state) {
    auto result = WDRHotspotService::readHotspotList(text, 261);
    count = result.hotspots.size();
    benchmark::DoNotOptimize(result);
  }
  // Only the last iteration's count is checked; a mismatch marks the run as failed in the report.
  if (count != kHotspots) state.SkipWithError("wrong number of hotspots");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text->size()));
  state.counters["hotspots"] = static_cast<double>(count);
}

// The database is set up before timing, and the records are parsed once outside the loop, so each
// iteration times only the batch replacement.
void BM_StoreFloor_BatchOnly(benchmark::State& state) {
  platform::testing::TestContext context;
  WDRSysConfig::initDataBase();
  auto records = WDRHotspotService::readHotspotList(answer(), 261).hotspots;
  for (auto _ : state) {
    if (!WDRHotspotDao().addHotspotList(records)) state.SkipWithError("batch failed");
  }
  // Counted in answer bytes, not records, so its MB/s matches the parse-and-store run.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer().size()));
}

void BM_ParseAndStoreHotspotList(benchmark::State& state) {
  platform::testing::TestContext context;
  WDRSysConfig::initDataBase();
  const std::optional<std::string> text = answer();
  for (auto _ : state) {
    auto result = WDRHotspotService::readHotspotList(text, 261);
    if (!WDRHotspotDao().addHotspotList(result.hotspots)) state.SkipWithError("batch failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text->size()));
}

BENCHMARK(BM_ParseFloor_SimdjsonOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseHotspotList)->Unit(benchmark::kMillisecond);
// Iterations(5) adds "/iterations:5" to the reported name, and main looks the runs up under that
// name.
BENCHMARK(BM_StoreFloor_BatchOnly)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ParseAndStoreHotspotList)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace wandora::bench

// Prints the ratios to the floors after the usual report.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  class Collector : public benchmark::ConsoleReporter {
   public:
    // Keeps each run's adjusted time per iteration, in milliseconds as each benchmark's unit is
    // set, under its full name.
    void ReportRuns(const std::vector<Run>& runs) override {
      ConsoleReporter::ReportRuns(runs);
      for (const auto& run : runs) {
        wall[run.benchmark_name()] = run.GetAdjustedRealTime();
        cpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
      }
    }
    std::map<std::string, double> wall, cpu;
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double megabytes = static_cast<double>(wandora::bench::answer().size()) / 1e6;
  // Both clocks: on a shared machine the wall time also counts other work.
  auto show = [&](const char* name, const char* floor) {
    auto& w = reporter.wall;
    auto& c = reporter.cpu;
    // A run filtered out on the command line is absent, and its line is skipped.
    if (!w.count(name) || !w.count(floor)) return;
    // Throughput is megabytes over seconds: a 6 MB answer parsed in 40 ms gives 6 / 0.04 = 150
    // MB/s. The ratio is the run's time over its floor's.
    std::printf("%-42s cpu %7.1f MB/s (%.2fx %s)   wall %7.1f MB/s (%.2fx)\n", name,
                megabytes / (c[name] / 1e3), c[name] / c[floor], floor, megabytes / (w[name] / 1e3),
                w[name] / w[floor]);
  };
  std::printf("\nanswer: %.2f MB, %d hotspots\n", megabytes, 10000);
  show("BM_ParseHotspotList", "BM_ParseFloor_SimdjsonOnly");
  show("BM_ParseAndStoreHotspotList/iterations:5", "BM_StoreFloor_BatchOnly/iterations:5");
  benchmark::Shutdown();
  return 0;
}
