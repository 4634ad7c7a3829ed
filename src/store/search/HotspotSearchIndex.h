#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wandora {

class WDRBaseDao;

// The full-text index over the searched text columns of SM_T_HOTSPOT (NAME
// and TAG), an FTS5 table that reads its texts from the hotspot table itself.
// Triggers note every insert, replace, update and delete in a queue table
// (on any connection); catchUp() applies the queue to the index in one go,
// and the search looks at the queued hotspots too, so it is never behind.
//
// The index only narrows the rows down: the search still applies its LIKE
// condition to the rows it finds, so the hits are exactly those of a scan.
//
// Beside it, the reading index SM_T_HOTSPOT_READING keeps the pinyin and
// initials of NAME and TAG (HanReadings::indexWords), computed when a hotspot
// is indexed; both are brought up to date together from the one queue.
class HotspotSearchIndex {
 public:
  static constexpr const char* kTable = "SM_T_HOTSPOT_SEARCH";
  static constexpr const char* kReadingTable = "SM_T_HOTSPOT_READING";

  // Creates the index, its triggers and, when the hotspot table already holds
  // rows (a store made before the index), fills it, all in one transaction.
  // Does nothing when the index exists. Needs the hotspot table.
  // A store with the keyword index but no reading index (made before the
  // readings) gets both rebuilt.
  static bool ensure(WDRBaseDao& dao);
  // Whether both indexes exist.
  static bool exists(WDRBaseDao& dao);
  // Empties and refills the index from the hotspot table in one transaction,
  // reporting (rows done, rows in all) after every chunk of rows.
  static bool rebuild(WDRBaseDao& dao, const std::function<void(std::int64_t, std::int64_t)>& progress = {});

  // Brings the index up to date with the hotspots written since the last
  // catch-up, in one transaction; cheap when nothing is queued. Writers call
  // it after their writes.
  static bool catchUp(WDRBaseDao& dao);
  // The statements of a catch-up, for writers with their own connection
  // (to run inside their transaction when the reading table exists, which
  // also means the queue does).
  static const std::vector<std::string>& catchUpStatements();
  static constexpr const char* kQueueTable = "SM_T_HOTSPOT_SEARCH_QUEUE";

  // A writer that replaces many hotspots at once inside its own transaction
  // (a package import) runs these around its writes with the triggers
  // switched off on its connection, instead of paying the per-row triggers:
  // the begin statement notes what the index holds for the hotspots about to
  // be written (its one parameter: the ids as a JSON array). The end
  // statements index the written hotspots from the values the writer wrote;
  // each takes the parameter it names: the same ids, or the NAME of each
  // written hotspot as a JSON object keyed by id, in ascending id order, one
  // per id (the last written). Between the two, only hotspots whose ids were
  // given may be written, and with a NULL TAG (a package carries none). Only
  // for a store whose reading table exists; hotspots queued by others stay
  // for the catch-up.
  enum class BulkParameter { kNone, kIds, kNames };
  struct BulkStatement {
    std::string sql;
    BulkParameter parameter = BulkParameter::kNone;
  };
  static constexpr const char* kBulkBeginSQL =
      "INSERT OR IGNORE INTO SM_T_HOTSPOT_SEARCH_QUEUE SELECT ID,NAME,TAG,1 FROM SM_T_HOTSPOT "
      "WHERE ID IN (SELECT value FROM json_each(?))";
  static const std::vector<BulkStatement>& bulkEndStatements();

  // Whether a keyword can be looked up in the index: 2 characters or more.
  static bool canSearch(std::string_view keyword);
  // The FTS5 query that finds the rows whose NAME or TAG may contain keyword.
  static std::string matchQuery(std::string_view keyword);
  // The FTS5 query of the reading index that finds the rows with a word
  // beginning with reading (HanReadings::keywordReading of a keyword).
  static std::string readingMatchQuery(std::string_view reading);
};

}  // namespace wandora
