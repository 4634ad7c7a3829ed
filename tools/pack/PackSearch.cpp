/*
 * Opens a data area's store offline and runs either the hotspot keyword search or a rebuild of its
 * search index there. Both entry points call openStore first, which installs a Linux platform
 * context for the home and checks that the data file exists; only after that are the DAO classes
 * used. searchStore takes the city from the caller or else from the value stored under the app
 * cache's city key, times each query with a steady clock, and prints both result sets through one
 * shared lambda. indexStore relays the rebuild's progress callback to the output and reports the
 * last total it saw.
 */
#include "PackSearch.h"

#include <chrono>
#include <filesystem>

#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "server/WDRAppCache.h"
#include "store/dao/WDRAppStoreDao.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/search/HotspotSearchIndex.h"

namespace wandora::pack {

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time as fractional milliseconds; the steady clock keeps wall-clock adjustments out of
// the timings.
double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Points the process at the data area; false (reported) when it has no store.
bool openStore(const std::string& home, std::ostream& err) {
  platform::ContextOptions options;
  options.home = home;
  options.offline = true;
  platform::install(platform::makeLinuxContext(options));
  // Warn level keeps info and debug log lines out of the command's printed output.
  platform::log().set_level(spdlog::level::warn);
  const auto file = WDRSysConfig::getDataFile();
  // The error_code overload keeps is_regular_file from throwing on a path it cannot inspect; such
  // a path simply counts as no store.
  std::error_code ec;
  if (!file || !std::filesystem::is_regular_file(*file, ec)) {
    // When the data file's path is unknown, the message falls back to the words "the data file".
    err << "no store in " << home << " (expected " << file.value_or("the data file") << ")\n";
    return false;
  }
  return true;
}

// Reads the city id stored under kStoreCityIdKey. A missing row, a missing value, or text that
// std::stol rejects (it throws invalid_argument or out_of_range, both caught here) gives nullopt.
// For example, "261" gives 261 and "x" gives nullopt.
std::optional<std::int32_t> currentCity() {
  auto stored = WDRAppStoreDao().getAppStoreByKey(WDRAppCache::kStoreCityIdKey);
  if (!stored || !stored->value) return std::nullopt;
  try {
    return static_cast<std::int32_t>(std::stol(*stored->value));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

int searchStore(const std::string& home, std::optional<std::int32_t> cityId, const std::string& keyword,
                bool further, std::ostream& out, std::ostream& err) {
  if (!openStore(home, err)) return 1;
  // A city given with --city wins; the stored current city is only a fallback.
  if (!cityId) cityId = currentCity();
  if (!cityId) {
    err << "no current city in " << home << "; give one with --city ID\n";
    return 1;
  }
  WDRHotspotDao dao;
  // A missing index is only a warning on err; the search below still runs.
  if (!HotspotSearchIndex::exists(dao))
    err << "the store has no search index yet (the app builds it at its next start, or run 'wandora-pack "
           "index'); searching by scan\n";
  // The what argument becomes part of the count line: "" gives "3 hits", and " further" gives "1
  // further hit".
  auto print = [&out](const std::vector<WDRHotspot>& hits, double ms, const char* what) {
    for (const auto& hotspot : hits)
      out << hotspot.hotspotId << '\t' << hotspot.hotspotName.value_or("") << '\n';
    out << hits.size() << what << (hits.size() == 1 ? " hit" : " hits") << " in " << ms << " ms\n";
  };
  auto start = Clock::now();
  const auto hits = dao.searchHotspotsByCityId(*cityId, {}, keyword);
  print(hits, msSince(start), "");
  if (further) {
    out << "further matches:\n";
    start = Clock::now();
    const auto more = dao.searchFurtherHotspotsByCityId(*cityId, {}, keyword);
    print(more, msSince(start), " further");
  }
  return 0;
}

int indexStore(const std::string& home, std::ostream& out, std::ostream& err) {
  if (!openStore(home, err)) return 1;
  WDRBaseDao dao;
  const auto start = Clock::now();
  std::int64_t indexed = 0;
  // The callback runs with done and total. indexed keeps the last total so the summary can report
  // it, and the flush makes each progress line appear at once.
  const bool ok = HotspotSearchIndex::rebuild(dao, [&out, &indexed](std::int64_t done, std::int64_t total) {
    indexed = total;
    out << "indexed " << done << " of " << total << " hotspots\n" << std::flush;
  });
  // Status 1 with a pointer to the log, because rebuild reports only success or failure.
  if (!ok) {
    err << "the search index could not be built (see the log lines above)\n";
    return 1;
  }
  out << "search index built: " << indexed << " hotspots in " << msSince(start) << " ms\n";
  return 0;
}

}  // namespace wandora::pack
