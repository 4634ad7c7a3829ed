// Store benchmarks: batch replacement of hotspots through the data-access
// layer against raw prepared inserts of the same rows (the floor), measured in
// the same run; single look-ups with their own connection; the type and
// keyword search over a large table. The ratio is printed at the end.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "HotspotData.h"
#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"
#include "store/dao/WDRHotspotDao.h"

namespace wandora::bench {
namespace {

constexpr int kBatchRows = 20000;
constexpr int kSearchRows = 100000;

const std::vector<WDRHotspot>& batchRows() {
  static const auto rows = makeHotspots(kBatchRows);
  return rows;
}

void run(const char* sql) {
  WDRBaseDao dao;
  if (!dao.executeSQL(sql)) std::fprintf(stderr, "setup failed: %s\n", sql);
}

// Empties the hotspot table and folds the WAL back, so every iteration starts
// from the same file state.
void resetHotspots() {
  run("DELETE FROM SM_T_HOTSPOT");
  run("PRAGMA wal_checkpoint(TRUNCATE)");
}

void BM_AddHotspotList(benchmark::State& state) {
  const auto& rows = batchRows();
  for (auto _ : state) {
    state.PauseTiming();
    resetHotspots();
    state.ResumeTiming();
    if (!WDRHotspotDao().addHotspotList(rows)) state.SkipWithError("addHotspotList failed");
  }
  state.SetItemsProcessed(state.iterations() * kBatchRows);
}

// The floor: one connection configured like the store's, one transaction, one
// prepared INSERT reused for every row, values bound straight from the records.
void BM_FloorPreparedInsert(benchmark::State& state) {
  const auto& rows = batchRows();
  const std::string sql = [] {
    std::string s = std::string("INSERT INTO SM_T_HOTSPOT(") + WDRHotspotDao::kColumnList + ") VALUES(?";
    for (int i = 1; i < WDRHotspotDao::kColumnCount; ++i)
      s += ",?";
    return s + ")";
  }();
  for (auto _ : state) {
    state.PauseTiming();
    resetHotspots();
    state.ResumeTiming();
    sqlite3* db = nullptr;
    sqlite3_open_v2(WDRSysConfig::getDataFile()->c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_busy_timeout(db, WDRBaseDao::kBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL;PRAGMA synchronous=NORMAL;PRAGMA foreign_keys=OFF;", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE TRANSACTION", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr);
    for (const auto& h : rows) {
      int i = 0;
      auto text = [&](const OptionalText& t) {
        ++i;
        if (t) sqlite3_bind_text(insert, i, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
      };
      auto integer = [&](std::int32_t v) { sqlite3_bind_int(insert, ++i, v); };
      auto real = [&](double v) { sqlite3_bind_double(insert, ++i, v); };
      integer(h.hotspotId), text(h.hotspotName), real(h.latitude), real(h.longitude), text(h.audioPath);
      integer(h.hotspotTypeId), text(h.description), integer(h.level), real(h.latiudeOffset);
      real(h.longitudeOffset), text(h.mail), text(h.phone), text(h.fax), text(h.bookphone), text(h.website);
      text(h.address), integer(h.imgCount), text(h.smaImg), integer(h.cityId), text(h.intro),
          integer(h.isDownload);
      integer(h.currentScore), integer(h.evaCount), integer(h.totScore), text(h.tag), integer(h.isRecommend);
      text(h.businessStart), text(h.businessEnd), text(h.prePrice), text(h.refPrice), integer(h.channelId);
      integer(h.channelOrderId), integer(h.channelPId), integer(h.channelType), text(h.playTime),
          text(h.playNote);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
      sqlite3_reset(insert);
      sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
  }
  state.SetItemsProcessed(state.iterations() * kBatchRows);
}

// A large table for the read benchmarks: 100,000 hotspots of one city.
void fillSearchTable() {
  static bool filled = false;
  if (filled) return;
  resetHotspots();
  WDRHotspotDao dao;
  for (int first = 1; first <= kSearchRows; first += kBatchRows)
    dao.addHotspotList(makeHotspots(kBatchRows, first));
  run("PRAGMA wal_checkpoint(TRUNCATE)");
  filled = true;
}

void BM_GetHotspotById(benchmark::State& state) {
  fillSearchTable();
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> id(1, kSearchRows);
  for (auto _ : state) {
    auto hotspot = WDRHotspotDao().getHotspotById(id(rng));
    if (!hotspot) state.SkipWithError("hotspot missing");
    benchmark::DoNotOptimize(hotspot);
  }
}

void BM_SearchHotspots(benchmark::State& state) {
  fillSearchTable();
  const std::string keyword = state.range(0) == 0 ? "雷峰塔" : "no such word";
  std::size_t found = 0;
  for (auto _ : state) {
    auto hotspots = WDRHotspotDao().searchHotspotsByCityId(261, {"1", "5"}, keyword);
    found = hotspots.size();
    benchmark::DoNotOptimize(hotspots);
  }
  state.counters["rows_found"] = static_cast<double>(found);
  state.SetLabel(state.range(0) == 0 ? "common keyword" : "keyword without match");
}

BENCHMARK(BM_FloorPreparedInsert)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_AddHotspotList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_GetHotspotById)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SearchHotspots)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the real times of the runs so the ratio can be printed afterwards.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace
}  // namespace wandora::bench

int main(int argc, char** argv) {
  using namespace wandora;
  platform::testing::TestContext context;  // a temporary data area
  platform::log().set_level(spdlog::level::warn);
  if (!WDRSysConfig::initDataBase()) return 1;

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  double floor = 0, store = 0;
  for (const auto& [name, time] : reporter.times) {
    if (name.rfind("BM_FloorPreparedInsert", 0) == 0) floor = time;
    if (name.rfind("BM_AddHotspotList", 0) == 0) store = time;
  }
  if (floor > 0 && store > 0) {
    std::printf(
        "\naddHotspotList of %d hotspots: %.1f ms; floor (one prepared INSERT, one transaction): %.1f ms; "
        "ratio %.2f (target <= 1.5)\n",
        bench::kBatchRows, store, floor, store / floor);
  }
  benchmark::Shutdown();
  return 0;
}
