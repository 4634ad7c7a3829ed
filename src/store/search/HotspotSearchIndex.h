#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace wandora {

class WDRBaseDao;

// The full-text index over the searched text columns of SM_T_HOTSPOT (NAME
// and TAG), an FTS5 table that reads its texts from the hotspot table itself.
// Triggers keep it in step with every insert, replace, update and delete, on
// any connection that has the n-gram tokenizer (every connection of the
// process once a data-access call registered it).
//
// The index only narrows the rows down: the search still applies its LIKE
// condition to the rows it finds, so the hits are exactly those of a scan.
class HotspotSearchIndex {
 public:
  static constexpr const char* kTable = "SM_T_HOTSPOT_SEARCH";

  // Creates the index, its triggers and, when the hotspot table already holds
  // rows (a store made before the index), fills it, all in one transaction.
  // Does nothing when the index exists. Needs the hotspot table.
  static bool ensure(WDRBaseDao& dao);
  static bool exists(WDRBaseDao& dao);
  // Empties and refills the index from the hotspot table in one transaction,
  // reporting (rows done, rows in all) after every chunk of rows.
  static bool rebuild(WDRBaseDao& dao, const std::function<void(std::int64_t, std::int64_t)>& progress = {});

  // Whether a keyword can be looked up in the index: 2 characters or more.
  static bool canSearch(std::string_view keyword);
  // The FTS5 query that finds the rows whose NAME or TAG may contain keyword.
  static std::string matchQuery(std::string_view keyword);
};

}  // namespace wandora
