// Unzip + install of a generated city package against a floor measured in the
// same run: unzip alone plus the same rows written with one prepared INSERT
// per table, reused, in one transaction on one connection. Seven rounds of
// floor then install; besides the ratio of the totals, the median of the
// rounds' ratios is printed (steadier on a shared machine).
//
// The floor writes into bare tables. A second floor, printed beside it, keeps
// the store's query indexes on those tables (only the keyword search index
// and its triggers are gone), so the two show how much of the install's cost
// above the floor is the upkeep of those indexes.
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CityPackageData.h"
#include "core/WDRSysConfig.h"
#include "packages/WDRPackService.h"
#include "packages/ZipArchive.h"
#include "platform/testing/TestContext.h"

namespace {

namespace fs = std::filesystem;
using wandora::ImportRow;
using wandora::WDRSysConfig;
using wandora::bench::CityPackageData;
using Clock = std::chrono::steady_clock;

// CPU seconds used by this process so far (all threads); with other work on
// the machine, the CPU ratio is steadier than the wall-clock one.
double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

struct Fixture {
  platform::testing::TestContext test;
  fs::path zip;
  CityPackageData data;

  Fixture() {
    const auto source = test.home() / "generated";
    data = CityPackageData::write(source);
    zip = test.home() / "hangzhou.zip";
    if (!wandora::ZipArchive::create(source, zip).ok) throw std::runtime_error("cannot pack the city");
    fs::remove_all(source);
  }

  // An empty data area with every table.
  void freshStore() {
    std::error_code ec;
    fs::remove_all(test.context().documents(), ec);
    fs::create_directories(WDRSysConfig::getZipForderPath());
    fs::create_directories(WDRSysConfig::getImageForderPath());
    fs::create_directories(WDRSysConfig::getAudioFolderPath());
    WDRSysConfig::initDataBase();
  }

  fs::path unpackFolder() const { return fs::path(WDRSysConfig::getZipForderPath()) / "hangzhou"; }

  double installSeconds() {
    freshStore();
    const auto start = Clock::now();
    if (!wandora::WDRPackService::decompressZipFromOldPath(zip.string(), unpackFolder().string())) {
      throw std::runtime_error("unzip failed");
    }
    if (wandora::WDRPackService::installFiles(unpackFolder().string(), std::nullopt) != 261) {
      throw std::runtime_error("install failed");
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  // The floor writes into the bare tables: without the keyword search and
  // reading indexes (and their triggers) and without the query indexes,
  // which the install maintains as part of its work.
  static void dropIndexes(bool keepQueryIndexes) {
    sqlite3* db = nullptr;
    sqlite3_open(WDRSysConfig::getDataFile()->c_str(), &db);
    std::vector<std::string> drops = {"DROP TABLE IF EXISTS SM_T_HOTSPOT_SEARCH",
                                      "DROP TABLE IF EXISTS SM_T_HOTSPOT_READING"};
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(
        db,
        keepQueryIndexes
            ? "SELECT type, name FROM sqlite_master WHERE type='trigger' AND sql IS NOT NULL"
            : "SELECT type, name FROM sqlite_master WHERE type IN ('index','trigger') AND sql IS "
              "NOT NULL",
        -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW) {
      drops.push_back(std::string("DROP ") + reinterpret_cast<const char*>(sqlite3_column_text(list, 0)) +
                      " " + reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
    }
    sqlite3_finalize(list);
    for (const auto& drop : drops) {
      if (sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(drop + ": " + sqlite3_errmsg(db));
    }
    sqlite3_close(db);
  }

  double floorSeconds(bool keepQueryIndexes = false) {
    freshStore();
    dropIndexes(keepQueryIndexes);
    const auto start = Clock::now();
    if (!wandora::ZipArchive::extract(zip, unpackFolder()).ok) throw std::runtime_error("unzip failed");
    sqlite3* db = nullptr;
    sqlite3_open(WDRSysConfig::getDataFile()->c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& table : data.tables) {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(db, table.insertSql.c_str(), -1, &statement, nullptr);
      for (const ImportRow& row : table.rows) {
        int index = 1;
        for (const auto& value : row) {
          if (auto* text = std::get_if<std::string>(&value)) {
            sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
          } else if (auto* number = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(statement, index, *number);
          } else if (auto* real = std::get_if<double>(&value)) {
            sqlite3_bind_double(statement, index, *real);
          } else {
            sqlite3_bind_null(statement, index);
          }
          ++index;
        }
        if (sqlite3_step(statement) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(statement);
      }
      sqlite3_finalize(statement);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

Fixture& fixture() {
  static Fixture instance;
  return instance;
}

// Peak resident memory of one install, measured by a fresh process (this
// program started again with --measure-install, reporting its own VmHWM) so
// that the generator's memory does not count.
double installPeakRssMb() {
  auto& f = fixture();
  const auto home = f.test.home() / "rss";
  const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --measure-install '" +
                              home.string() + "' '" + f.zip.string() + "' 2>/dev/null";
  FILE* child = popen(command.c_str(), "r");
  if (!child) return -1;
  double kb = -1;
  if (fscanf(child, "%lf", &kb) != 1) kb = -1;
  pclose(child);
  return kb / 1024.0;
}

// The child's side: install the package into the given data area.
int measureInstall(const char* home, const char* zip) {
  platform::ContextOptions options;
  options.home = home;
  options.offline = true;
  platform::install(platform::makeLinuxContext(options));
  fs::create_directories(WDRSysConfig::getZipForderPath());
  fs::create_directories(WDRSysConfig::getImageForderPath());
  fs::create_directories(WDRSysConfig::getAudioFolderPath());
  if (!WDRSysConfig::initDataBase()) return 1;
  const auto folder = fs::path(WDRSysConfig::getZipForderPath()) / "hangzhou";
  if (!wandora::WDRPackService::decompressZipFromOldPath(zip, folder.string())) return 1;
  if (wandora::WDRPackService::installFiles(folder.string(), std::nullopt) != 261) return 1;
  // The high-water mark of this process's own memory (VmHWM, in kB).
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) std::cout << std::stod(line.substr(6)) << "\n";
  }
  return 0;
}

// The middle value of a few measurements (one slow run on a shared machine
// does not move it).
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_PackageInstall(benchmark::State& state) {
  auto& f = fixture();
  double install = 0, floor = 0, installCpu = 0, floorCpu = 0;
  // Each install is compared with the floors measured just before it.
  std::vector<double> ratios, cpuRatios, indexedRatios, indexedCpuRatios;
  for (auto _ : state) {
    double cpu = cpuSeconds();
    const double floorTime = f.floorSeconds();
    const double floorCpuTime = cpuSeconds() - cpu;
    cpu = cpuSeconds();
    const double indexedFloorTime = f.floorSeconds(true);
    const double indexedFloorCpuTime = cpuSeconds() - cpu;
    cpu = cpuSeconds();
    const double installTime = f.installSeconds();
    const double installCpuTime = cpuSeconds() - cpu;
    state.SetIterationTime(installTime);
    install += installTime;
    floor += floorTime;
    installCpu += installCpuTime;
    floorCpu += floorCpuTime;
    ratios.push_back(installTime / floorTime);
    cpuRatios.push_back(installCpuTime / floorCpuTime);
    indexedRatios.push_back(installTime / indexedFloorTime);
    indexedCpuRatios.push_back(installCpuTime / indexedFloorCpuTime);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["install_ms"] = install / n * 1000;
  state.counters["floor_ms"] = floor / n * 1000;
  state.counters["ratio"] = install / floor;
  state.counters["ratio_median"] = median(ratios);
  state.counters["install_cpu_ms"] = installCpu / n * 1000;
  state.counters["floor_cpu_ms"] = floorCpu / n * 1000;
  state.counters["cpu_ratio"] = installCpu / floorCpu;
  state.counters["cpu_ratio_median"] = median(cpuRatios);
  state.counters["indexed_ratio_median"] = median(indexedRatios);
  state.counters["indexed_cpu_ratio_median"] = median(indexedCpuRatios);
  state.counters["largest_json_mb"] = f.data.largestJsonBytes / 1048576.0;
  state.counters["all_json_mb"] = f.data.totalJsonBytes / 1048576.0;
  state.counters["zip_mb"] = fs::file_size(f.zip) / 1048576.0;
}
BENCHMARK(BM_PackageInstall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--measure-install") return measureInstall(argv[2], argv[3]);
  if (argc == 3 && std::string(argv[1]) == "--write-zip") {
    fs::copy_file(fixture().zip, argv[2], fs::copy_options::overwrite_existing);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  fixture();
  const double rss = installPeakRssMb();
  benchmark::RunSpecifiedBenchmarks();
  const double largest = fixture().data.largestJsonBytes / 1048576.0;
  std::cerr << "install peak RSS: " << rss << " MB (target <= " << 4 * largest + 64
            << " MB = 4 x largest JSON " << largest << " MB + 64 MB)\n";
  benchmark::Shutdown();
  return 0;
}
