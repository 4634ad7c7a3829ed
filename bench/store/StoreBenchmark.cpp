// Store benchmarks: batch replacement of hotspots through the data-access
// layer against raw prepared inserts of the same rows (the floor), measured in
// the same run; single look-ups by key; the keyword search of
// SearchBenchmark.cpp. The ratios of the medians are printed at the end (run
// with --benchmark_repetitions=N for medians of N runs).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "HotspotData.h"
#include "MedianReporter.h"
#include "SearchTable.h"
#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/search/HotspotSearchIndex.h"

namespace wandora::bench {
namespace {

constexpr int kBatchRows = 20000;

// Built once on the first call, before any timed loop; the same 20,000 records feed both insert
// benchmarks, and the floor's SQLITE_STATIC bindings rely on them outliving every step.
const std::vector<WDRHotspot>& batchRows() {
  static const auto rows = makeHotspots(kBatchRows);
  return rows;
}

void run(const char* sql) {
  WDRBaseDao dao;
  if (!dao.executeSQL(sql)) std::fprintf(stderr, "setup failed: %s\n", sql);
}

// Empties the hotspot table (and its search index) and folds the WAL back,
// so every iteration starts from the same file state.
void resetHotspots() {
  run("DELETE FROM SM_T_HOTSPOT");
  WDRBaseDao dao;
  HotspotSearchIndex::catchUp(dao);
  // Run last, after every change of the reset, so the WAL is empty when the timed insert begins.
  run("PRAGMA wal_checkpoint(TRUNCATE)");
}

void BM_AddHotspotList(benchmark::State& state) {
  const auto& rows = batchRows();
  for (auto _ : state) {
    state.PauseTiming();
    resetHotspots();
    state.ResumeTiming();
    // The reset is untimed, so only addHotspotList is measured; a failure stops the benchmark with
    // an error.
    if (!WDRHotspotDao().addHotspotList(rows)) state.SkipWithError("addHotspotList failed");
  }
  // Gives rows per second in the report.
  state.SetItemsProcessed(state.iterations() * kBatchRows);
}

// The floor: one connection configured like the store's, one transaction, one
// prepared INSERT reused for every row, values bound straight from the records.
void BM_FloorPreparedInsert(benchmark::State& state) {
  const auto& rows = batchRows();
  const std::string sql = [] {
    // One placeholder per column: a leading ? and kColumnCount - 1 more, e.g. three columns give
    // VALUES(?,?,?).
    std::string s = std::string("INSERT INTO SM_T_HOTSPOT(") + WDRHotspotDao::kColumnList + ") VALUES(?";
    for (int i = 1; i < WDRHotspotDao::kColumnCount; ++i)
      s += ",?";
    return s + ")";
  }();
  for (auto _ : state) {
    state.PauseTiming();
    resetHotspots();
    state.ResumeTiming();
    // Opening, configuring and closing the connection are timed along with the inserts.
    sqlite3* db = nullptr;
    sqlite3_open_v2(WDRSysConfig::getDataFile()->c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_busy_timeout(db, WDRBaseDao::kBusyTimeoutMs);
    // Closing without a checkpoint keeps the close from copying the WAL into the database inside
    // the timed region.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL;PRAGMA synchronous=NORMAL;PRAGMA foreign_keys=OFF;", nullptr,
                 nullptr, nullptr);
    // IMMEDIATE takes the write lock at the start, so all 20,000 inserts run in one write
    // transaction.
    sqlite3_exec(db, "BEGIN IMMEDIATE TRANSACTION", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr);
    for (const auto& h : rows) {
      int i = 0;
      // Each binder advances the parameter index even for an empty text, so later values keep
      // their columns; a parameter left unbound is NULL.
      auto text = [&](const OptionalText& t) {
        ++i;
        if (t) sqlite3_bind_text(insert, i, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
      };
      auto integer = [&](std::int32_t v) { sqlite3_bind_int(insert, ++i, v); };
      auto real = [&](double v) { sqlite3_bind_double(insert, ++i, v); };
      // The comma operator evaluates left to right, so the parameters are bound in this written
      // order, which must match kColumnList column for column.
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
      // Needed because a NULL text is left unbound: without clearing, the previous row's value
      // would be reused for it.
      sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
  }
  state.SetItemsProcessed(state.iterations() * kBatchRows);
}

void BM_GetHotspotById(benchmark::State& state) {
  fillSearchTable();
  std::mt19937 rng(7);
  // A fixed seed gives the same sequence of ids on every run, each within 1 to kSearchRows, so
  // every look-up should find a row.
  std::uniform_int_distribution<int> id(1, kSearchRows);
  for (auto _ : state) {
    auto hotspot = WDRHotspotDao().getHotspotById(id(rng));
    if (!hotspot) state.SkipWithError("hotspot missing");
    benchmark::DoNotOptimize(hotspot);
  }
}

BENCHMARK(BM_FloorPreparedInsert)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_AddHotspotList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_GetHotspotById)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace wandora::bench

int main(int argc, char** argv) {
  using namespace wandora;
  // Must outlive all benchmarks and the printouts below.
  platform::testing::TestContext context;  // a temporary data area
  platform::log().set_level(spdlog::level::warn);
  // The schema must exist before any benchmark touches the store.
  if (!WDRSysConfig::initDataBase()) return 1;

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Keeps the real time of every repetition in each benchmark's unit: milliseconds for inserts and
  // searches, microseconds for the look-up.
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // median() matches by prefix, since the library appends arguments and options to each
  // benchmark's name.
  const double floor = reporter.median("BM_FloorPreparedInsert"),
               store = reporter.median("BM_AddHotspotList");
  if (floor > 0 && store > 0) {
    std::printf(
        "\naddHotspotList of %d hotspots: median %.1f ms; floor (one prepared INSERT, one transaction): "
        "median "
        "%.1f ms; ratio of medians %.2f\n",
        bench::kBatchRows, store, floor, store / floor);
  }
  if (const double byId = reporter.median("BM_GetHotspotById"); byId > 0)
    std::printf("getHotspotById: median %.1f us (target <= 50 us)\n", byId);
  bool header = false;
  const auto& keywords = bench::searchKeywords();
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    // The slashes on both sides keep BM_Search/1/ from matching BM_Search/10/ and keep BM_Search
    // from matching BM_SearchByLikeScan.
    const std::string arg = "/" + std::to_string(i) + "/";
    const double search = reporter.median("BM_Search" + arg),
                 scan = reporter.median("BM_SearchByLikeScan" + arg);
    if (search <= 0 || scan <= 0) continue;
    if (!header) {
      std::printf("\nkeyword search over %d hotspots (medians, ms):\n", bench::kSearchRows);
      std::printf("  %-30s %8s %10s %10s %8s %12s\n", "keyword", "hits", "search", "LIKE scan", "speed-up",
                  "us per hit");
      header = true;
    }
    const std::size_t hits = bench::searchHitCounts[i];
    // Speed-up is scan time over search time; microseconds per hit is search ms * 1000 / hits,
    // e.g. 2.5 ms over 50 hits gives 50 us, and 0 when nothing was found.
    std::printf("  %-30s %8zu %10.2f %10.2f %7.1fx %12.2f\n", keywords[i].label.c_str(), hits, search, scan,
                scan / search, hits ? search * 1000.0 / static_cast<double>(hits) : 0.0);
  }
  header = false;
  const auto& further = bench::furtherKeywords();
  for (std::size_t i = 0; i < further.size(); ++i) {
    const double found = reporter.median("BM_SearchFurther/" + std::to_string(i) + "/");
    const std::size_t like = further[i].likeCharacters;
    // The character search that finds as many rows, e.g. the initials lht (index 4 here) are
    // compared with BM_Search/1/, the 3-character keyword.
    const double characters = reporter.median("BM_Search/" + std::to_string(like) + "/");
    if (found <= 0) continue;
    if (!header) {
      std::printf(
          "\nfurther matches over %d hotspots (medians, ms; targets: <= 3 ms up to 100 hits, <= 30 ms up "
          "to 1,000):\n",
          bench::kSearchRows);
      std::printf("  %-32s %8s %10s %22s %8s\n", "keyword", "hits", "further", "characters (hits)", "ratio");
      header = true;
    }
    // The ratio is further time over character time, and 0 when the character run is missing.
    std::printf("  %-32s %8zu %10.2f %14.2f (%5zu) %7.2fx\n", further[i].label.c_str(),
                bench::furtherHitCounts[i], found, characters, bench::searchHitCounts[like],
                characters > 0 ? found / characters : 0.0);
  }
  // Shutdown comes only after the reporter's figures have been read and printed.
  benchmark::Shutdown();
  return 0;
}
