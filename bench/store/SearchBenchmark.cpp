// Keyword search over 100,000 hotspots: the app's search (search index for
// keywords of 2 characters or more) against the LIKE scan it replaced, the
// same keyword in the same run; and the further matches (pinyin, initials,
// traditional characters) against the character search finding as many
// rows. main() prints the ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "HotspotData.h"
#include "SearchTable.h"
#include "store/dao/WDRHotspotDao.h"

namespace wandora::bench {

namespace {

// Runs one setup statement on its own data-access object and reports a failure to stderr without
// stopping.
void run(const char* sql) {
  WDRBaseDao dao;
  if (!dao.executeSQL(sql)) std::fprintf(stderr, "setup failed: %s\n", sql);
}

// Marker words appended to the names of every n-th hotspot (at an offset).
struct Marker {
  const char* word;
  int every;
  int offset;
};
// No hotspot gets two markers: an id with remainder 3 or 5 modulo 1,000, or 11 modulo 2,000,
// cannot also have remainder 7 modulo 100. The counts follow from 100,000 rows, e.g. 100,000 /
// 2,000 = 50.
constexpr Marker kMarkers[] = {
    {"岳庙", 2000, 11},   // 50 hotspots: a selective 2-character keyword
    {"六和塔", 1000, 3},  // 100: a selective 3-character keyword
    {"钱塘江", 100, 7},   // 1,000
    {"飞来峰", 1000, 5},  // 100: found by its traditional form 飛來峰 too
};

}  // namespace

// The order is part of the contract: the benchmark arguments, main's lookups by name and the
// likeCharacters indexes of furtherKeywords() all refer to these positions.
const std::vector<SearchKeyword>& searchKeywords() {
  static const std::vector<SearchKeyword> keywords = {
      {"selective 2 chars (50 hits)", "岳庙"},
      {"selective 3 chars (100 hits)", "六和塔"},
      {"2 chars, 1,000 hits", "钱塘"},
      {"unselective 3 chars", "雷峰塔"},
      {"unselective 2 chars", "西湖"},
      {"no match", "no such word"},
      {"1 char (scan)", "岳"},
  };
  return keywords;
}

// Fills the table only once per process; every benchmark that searches or looks up by id shares
// it.
void fillSearchTable() {
  static bool filled = false;
  if (filled) return;
  // Removes rows earlier benchmarks left, such as the batch ids 1 to 20,000, which would share ids
  // with the first chunk.
  run("DELETE FROM SM_T_HOTSPOT");
  WDRHotspotDao dao;
  constexpr int kChunk = 20000;
  // Five chunks of 20,000 give ids 1 to 100,000; kSearchRows must be a multiple of kChunk or the
  // last chunk overshoots.
  for (int first = 1; first <= kSearchRows; first += kChunk) {
    auto rows = makeHotspots(kChunk, first);
    for (auto& h : rows) {
      for (const auto& m : kMarkers) {
        if (h.hotspotId % m.every == m.offset) h.hotspotName = *h.hotspotName + m.word;
      }
    }
    dao.addHotspotList(rows);
  }
  // Folds the WAL back into the database file so the searches start from the same file state.
  run("PRAGMA wal_checkpoint(TRUNCATE)");
  filled = true;
}

// The index search and the LIKE scan write the same entry for a keyword, so the one that runs last
// wins.
std::map<std::size_t, std::size_t> searchHitCounts;
std::map<std::size_t, std::size_t> furtherHitCounts;

// The third field indexes searchKeywords(): 0, 1, 2 and 4 are the character keywords with the same
// hit counts.
const std::vector<FurtherKeyword>& furtherKeywords() {
  static const std::vector<FurtherKeyword> keywords = {
      {"pinyin (50 hits)", "yuemiao", 0},
      {"pinyin (100 hits)", "liuheta", 1},
      {"pinyin, blanks and tones (100)", "Liù Hé Tǎ", 1},
      {"pinyin and characters (100)", "liu和塔", 1},
      {"initials (100 hits)", "lht", 1},
      {"initials, 2 letters (100 hits)", "lh", 1},
      {"traditional (100 hits)", "飛來峰", 1},
      {"pinyin, 1,000 hits", "qiantangjiang", 2},
      {"initials, 1,000 hits", "qtj", 2},
      {"traditional, 1,000 hits", "錢塘江", 2},
      {"unselective pinyin", "xihu", 4},
  };
  return keywords;
}

namespace {

void searchBenchmark(benchmark::State& state, bool throughIndex) {
  fillSearchTable();
  const auto& keyword = searchKeywords()[static_cast<std::size_t>(state.range(0))];
  std::size_t found = 0;
  for (auto _ : state) {
    WDRHotspotDao dao;
    auto hotspots = throughIndex ? dao.searchHotspotsByCityId(261, {}, keyword.keyword)
                                 : dao.scanHotspotsByCityId(261, {}, keyword.keyword);
    found = hotspots.size();
    benchmark::DoNotOptimize(hotspots);
  }
  // The hit count of the last iteration.
  state.counters["hits"] = static_cast<double>(found);
  searchHitCounts[static_cast<std::size_t>(state.range(0))] = found;
  state.SetLabel(keyword.label);
}

void BM_Search(benchmark::State& state) {
  searchBenchmark(state, true);
}
void BM_SearchByLikeScan(benchmark::State& state) {
  searchBenchmark(state, false);
}

// One argument per keyword index, so the runs are named BM_Search/0/ and so on, which main matches
// by prefix.
void keywordArgs(benchmark::internal::Benchmark* b) {
  for (std::size_t i = 0; i < searchKeywords().size(); ++i)
    b->Arg(static_cast<int>(i));
}

void BM_SearchFurther(benchmark::State& state) {
  fillSearchTable();
  const auto& keyword = furtherKeywords()[static_cast<std::size_t>(state.range(0))];
  std::size_t found = 0;
  for (auto _ : state) {
    WDRHotspotDao dao;
    auto hotspots = dao.searchFurtherHotspotsByCityId(261, {}, keyword.keyword);
    found = hotspots.size();
    benchmark::DoNotOptimize(hotspots);
  }
  state.counters["hits"] = static_cast<double>(found);
  furtherHitCounts[static_cast<std::size_t>(state.range(0))] = found;
  state.SetLabel(keyword.label);
}

void furtherKeywordArgs(benchmark::internal::Benchmark* b) {
  for (std::size_t i = 0; i < furtherKeywords().size(); ++i)
    b->Arg(static_cast<int>(i));
}

BENCHMARK(BM_Search)->Apply(keywordArgs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchByLikeScan)->Apply(keywordArgs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchFurther)->Apply(furtherKeywordArgs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace wandora::bench
