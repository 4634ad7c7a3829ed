// The content queries the guide screens and start-up run, on the big city
// (20,000 hotspots, 5,000 notes in 20 note types), each timed on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "StartupHomes.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/dao/WDRImgDao.h"
#include "store/dao/WDRNoteDao.h"
#include "store/dao/WDRNoteTypeDao.h"

namespace wandora {
namespace {

struct ListQuery {
  const char* name;
  std::function<std::size_t()> run;  // answers the number of rows read
};

const std::vector<ListQuery>& queries() {
  static const std::vector<ListQuery> all = {
      {"note types of the city",
       [] {
         WDRNoteType filter;
         filter.cityId = bench::kCityId;
         return WDRNoteTypeDao().getList(filter).size();
       }},
      {"notes of one type of the city (250)",
       [] {
         WDRNote filter;
         filter.cityId = bench::kCityId;
         filter.noteTypeId = 107;
         return WDRNoteDao().getList(filter).size();
       }},
      {"notes of the city (5,000)",
       [] {
         WDRNote filter;
         filter.cityId = bench::kCityId;
         return WDRNoteDao().getList(filter).size();
       }},
      {"note by id", [] { return WDRNoteDao().getNote(2500) ? std::size_t{1} : std::size_t{0}; }},
      {"hotspot by id",
       [] { return WDRHotspotDao().getHotspotById(12345) ? std::size_t{1} : std::size_t{0}; }},
      {"hotspots of the city (20,000)",
       [] { return WDRHotspotDao().getHotspotListByCity(bench::kCityId).size(); }},
      {"pictures of the city",
       [] { return WDRImgDao().selectImgsByObjId(bench::kCityId, WDRImg::kTypeCity).size(); }},
  };
  return all;
}

std::map<std::size_t, std::vector<double>> gQueryMs;
std::map<std::size_t, std::size_t> gQueryRows;

void BM_BigCityQuery(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const auto& query = queries()[index];
  platform::testing::TestContext test;
  const auto original = test.context().home;
  test.context().home = preparedHome(bench::kBigCity);
  platform::log().set_level(spdlog::level::warn);
  query.run();  // the thread's connection is opened once, as in the app
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    rows = query.run();
    gQueryMs[index].push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  gQueryRows[index] = rows;
  state.SetLabel(query.name);
  state.counters["rows"] = static_cast<double>(rows);
  test.context().home = original;
}

void allQueries(benchmark::internal::Benchmark* b) {
  for (std::size_t i = 0; i < queries().size(); ++i)
    b->Arg(static_cast<int>(i));
}

BENCHMARK(BM_BigCityQuery)->Apply(allQueries)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

void printListQueryMedians() {
  if (gQueryMs.empty()) return;
  std::printf("\ncontent queries on the big city (median per call; target <= 5 ms):\n");
  for (auto& [index, times] : gQueryMs) {
    std::sort(times.begin(), times.end());
    const double ms = times[times.size() / 2];
    const std::size_t rows = gQueryRows[index];
    std::printf("  %-40s %8.3f ms %7zu rows %8.2f us per row\n", queries()[index].name, ms, rows,
                rows ? ms * 1000.0 / static_cast<double>(rows) : 0.0);
  }
}

}  // namespace wandora
