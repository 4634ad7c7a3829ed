// The content queries the guide screens and start-up run, on the big city
// (20,000 hotspots, 5,000 notes in 20 note types), each timed on its own.
// The two large lists also run as a floor: the same statement on a bare
// connection (same memory-mapped reads), stepping the rows and touching every
// column in its stored type without building records. What a query costs
// above its floor is the store's own work. A call is timed until its records
// are built; dropping them (the app keeps what it reads) is timed on its own.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StartupHomes.h"
#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/dao/WDRImgDao.h"
#include "store/dao/WDRNoteDao.h"
#include "store/dao/WDRNoteTypeDao.h"

namespace wandora {
namespace {

// What a query answered: the number of rows, and the records themselves,
// kept so that they are dropped after the call's time is taken (the app keeps
// a list it reads; dropping it is timed on its own).
struct Answer {
  std::size_t rows = 0;
  std::shared_ptr<void> kept;
};

template <typename List>
Answer keep(List list) {
  const std::size_t rows = list.size();
  return {rows, std::make_shared<List>(std::move(list))};
}

struct ListQuery {
  const char* name;
  std::function<Answer()> run;
};

// The floor of a list query: its statement stepped on a bare connection of
// this thread, each column read as stored (text and blob pointers with their
// lengths, integers, doubles); nothing is copied out of SQLite.
std::size_t rawRows(const std::string& sql, int parameter) {
  struct Connection {
    sqlite3* db = nullptr;
    std::string path;
    ~Connection() { sqlite3_close_v2(db); }
  };
  static thread_local Connection connection;
  const std::string path = *WDRSysConfig::getDataFile();
  if (connection.path != path) {
    sqlite3_close_v2(connection.db);
    connection.db = nullptr;
    sqlite3_open_v2(path.c_str(), &connection.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(connection.db, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
    connection.path = path;
  }
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v3(connection.db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  sqlite3_bind_int(statement, 1, parameter);
  std::size_t rows = 0;
  std::uint64_t touched = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER:
          touched += static_cast<std::uint64_t>(sqlite3_column_int64(statement, c));
          break;
        case SQLITE_FLOAT:
          touched += static_cast<std::uint64_t>(sqlite3_column_double(statement, c));
          break;
        case SQLITE_TEXT:
          touched += reinterpret_cast<std::uintptr_t>(sqlite3_column_text(statement, c)) +
                     static_cast<std::uint64_t>(sqlite3_column_bytes(statement, c));
          break;
        default:
          break;
      }
    }
    ++rows;
  }
  benchmark::DoNotOptimize(touched);
  sqlite3_finalize(statement);
  return rows;
}

const std::string kNoteColumns =
    "ID,NOTE_TYPE_ID,CITY_ID,TITLE,CONTENT,CITY_NAME,IS_MOREIMG,HOTSPOT_ID,HOTSPOT_NAME,IS_DOWNLOAD,"
    "UPDATE_DATE,IMG_COUNT,NOTICE,LINK_TO_CITY,SMAIMG,INTRO,RECOME,ORDER_ID";

const std::vector<ListQuery>& queries() {
  static const std::vector<ListQuery> all = {
      {"note types of the city",
       [] {
         WDRNoteType filter;
         filter.cityId = bench::kCityId;
         return keep(WDRNoteTypeDao().getList(filter));
       }},
      {"notes of one type of the city (250)",
       [] {
         WDRNote filter;
         filter.cityId = bench::kCityId;
         filter.noteTypeId = 107;
         return keep(WDRNoteDao().getList(filter));
       }},
      {"notes of the city (5,000)",
       [] {
         WDRNote filter;
         filter.cityId = bench::kCityId;
         return keep(WDRNoteDao().getList(filter));
       }},
      {"note by id",
       [] {
         return Answer{WDRNoteDao().getNote(2500) ? 1u : 0u, nullptr};
       }},
      {"hotspot by id",
       [] {
         return Answer{WDRHotspotDao().getHotspotById(12345) ? 1u : 0u, nullptr};
       }},
      {"hotspots of the city (20,000)",
       [] { return keep(WDRHotspotDao().getHotspotListByCity(bench::kCityId)); }},
      {"pictures of the city",
       [] { return keep(WDRImgDao().selectImgsByObjId(bench::kCityId, WDRImg::kTypeCity)); }},
      {"floor: notes of the city, bare rows",
       [] {
         return Answer{rawRows("SELECT " + kNoteColumns +
                                   " FROM SM_T_NOTE WHERE 1=1  AND CITY_ID=? ORDER BY ORDER_ID ASC",
                               bench::kCityId),
                       nullptr};
       }},
      {"floor: hotspots of the city, bare rows",
       [] {
         return Answer{rawRows(std::string("SELECT ") + WDRHotspotDao::kColumnList +
                                   " FROM SM_T_HOTSPOT WHERE CITY_ID=?",
                               bench::kCityId),
                       nullptr};
       }},
  };
  return all;
}

// Wall and thread-CPU milliseconds of every call, by query.
std::map<std::size_t, std::vector<double>> gQueryMs, gQueryCpuMs;
// Thread-CPU milliseconds of dropping what each call answered.
std::map<std::size_t, std::vector<double>> gDropCpuMs;
std::map<std::size_t, std::size_t> gQueryRows;

double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double medianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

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
    const double cpuStart = threadCpuMs();
    Answer answer = query.run();
    const double cpuEnd = threadCpuMs();
    gQueryCpuMs[index].push_back(cpuEnd - cpuStart);
    gQueryMs[index].push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    rows = answer.rows;
    answer.kept.reset();
    gDropCpuMs[index].push_back(threadCpuMs() - cpuEnd);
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
  std::printf("  %-40s %10s %10s %7s %12s %12s\n", "", "wall", "cpu", "rows", "cpu per row", "drop cpu");
  std::map<std::string, double> cpuByName;
  for (auto& [index, times] : gQueryMs) {
    const double ms = medianOf(times);
    const double cpu = medianOf(gQueryCpuMs[index]);
    cpuByName[queries()[index].name] = cpu;
    const std::size_t rows = gQueryRows[index];
    std::printf("  %-40s %7.3f ms %7.3f ms %7zu %9.2f us %9.3f ms\n", queries()[index].name, ms, cpu, rows,
                rows ? cpu * 1000.0 / static_cast<double>(rows) : 0.0, medianOf(gDropCpuMs[index]));
  }
  auto ratio = [&](const char* query, const char* floor) {
    if (cpuByName.count(query) && cpuByName.count(floor) && cpuByName[floor] > 0)
      std::printf("  %-40s %.2fx its floor (cpu)\n", query, cpuByName[query] / cpuByName[floor]);
  };
  ratio("notes of the city (5,000)", "floor: notes of the city, bare rows");
  ratio("hotspots of the city (20,000)", "floor: hotspots of the city, bare rows");
}

}  // namespace wandora
