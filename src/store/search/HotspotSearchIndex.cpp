#include "store/search/HotspotSearchIndex.h"

#include <algorithm>
#include <cstdint>

#include "platform/Log.h"
#include "store/dao/WDRBaseDao.h"
#include "store/search/NgramTokenizer.h"
#include "store/search/ReadingFunctions.h"

namespace wandora {

namespace {

// Created together, in this order, inside one transaction.
//
// Writing a row of the FTS5 table one statement at a time is slow (FTS5 writes
// its pending terms out at every statement), so the triggers do not touch it:
// they note, in SM_T_HOTSPOT_SEARCH_QUEUE, each hotspot written since the
// last catch-up together with what the index still holds for it (its values
// before its first change, IN_INDEX=1; or nothing, IN_INDEX=0). catchUp()
// then brings the index up to date with two set-wise statements. Until it
// runs, a search also looks at the queued hotspots, so hits never go missing.
// The triggers write plain tables only, so any connection can write hotspots.
const std::vector<std::string>& triggers() {
  static const std::vector<std::string> statements = {
      // The first change of a row wins: later ones keep what the index holds.
      // (Guarded by NOT EXISTS rather than OR IGNORE, which an outer INSERT
      // OR REPLACE would turn into REPLACE.) A row replaced by INSERT OR
      // REPLACE leaves without a delete trigger (recursive triggers are off),
      // so it is noted before the insert; a plain insert that then fails on
      // the key undoes this with itself.
      "CREATE TRIGGER IF NOT EXISTS SM_T_HOTSPOT_SEARCH_BI BEFORE INSERT ON SM_T_HOTSPOT BEGIN "
      "INSERT INTO SM_T_HOTSPOT_SEARCH_QUEUE SELECT ID,NAME,TAG,1 FROM SM_T_HOTSPOT WHERE ID=new.ID "
      "AND NOT EXISTS(SELECT 1 FROM SM_T_HOTSPOT_SEARCH_QUEUE WHERE ID=new.ID); END",
      "CREATE TRIGGER IF NOT EXISTS SM_T_HOTSPOT_SEARCH_AI AFTER INSERT ON SM_T_HOTSPOT BEGIN "
      "INSERT INTO SM_T_HOTSPOT_SEARCH_QUEUE SELECT new.ID,NULL,NULL,0 "
      "WHERE NOT EXISTS(SELECT 1 FROM SM_T_HOTSPOT_SEARCH_QUEUE WHERE ID=new.ID); END",
      "CREATE TRIGGER IF NOT EXISTS SM_T_HOTSPOT_SEARCH_AD AFTER DELETE ON SM_T_HOTSPOT BEGIN "
      "INSERT INTO SM_T_HOTSPOT_SEARCH_QUEUE SELECT old.ID,old.NAME,old.TAG,1 "
      "WHERE NOT EXISTS(SELECT 1 FROM SM_T_HOTSPOT_SEARCH_QUEUE WHERE ID=old.ID); END",
      "CREATE TRIGGER IF NOT EXISTS SM_T_HOTSPOT_SEARCH_AU AFTER UPDATE OF ID,NAME,TAG ON SM_T_HOTSPOT BEGIN "
      "INSERT INTO SM_T_HOTSPOT_SEARCH_QUEUE SELECT old.ID,old.NAME,old.TAG,1 "
      "WHERE NOT EXISTS(SELECT 1 FROM SM_T_HOTSPOT_SEARCH_QUEUE WHERE ID=old.ID); "
      "INSERT INTO SM_T_HOTSPOT_SEARCH_QUEUE SELECT new.ID,NULL,NULL,0 "
      "WHERE NOT EXISTS(SELECT 1 FROM SM_T_HOTSPOT_SEARCH_QUEUE WHERE ID=new.ID); END",
  };
  return statements;
}

// Created together, in this order, inside one transaction.
//
// Writing a row of the FTS5 table one statement at a time is slow (FTS5 writes
// its pending terms out at every statement), so the triggers do not touch it:
// they note, in SM_T_HOTSPOT_SEARCH_QUEUE, each hotspot written since the
// last catch-up together with what the index still holds for it (its values
// before its first change, IN_INDEX=1; or nothing, IN_INDEX=0). catchUp()
// then brings the index up to date with two set-wise statements. Until it
// runs, a search also looks at the queued hotspots, so hits never go missing.
// The triggers write plain tables only, so any connection can write hotspots.
const std::string& createStatements() {
  static const std::string sql = [] {
    std::string all =
        std::string(
            "CREATE VIRTUAL TABLE IF NOT EXISTS SM_T_HOTSPOT_SEARCH USING fts5(NAME, TAG, "
            "content='SM_T_HOTSPOT', content_rowid='ID', columnsize=0, tokenize='") +
        kNgramTokenizerName +
        "');"
        // The readings of NAME and TAG (HanReadings::indexWords), computed by
        // wandora_reading(); the words are kept, so a row leaves by its rowid.
        "CREATE VIRTUAL TABLE IF NOT EXISTS SM_T_HOTSPOT_READING USING fts5(READING, columnsize=0, "
        "detail=none, tokenize='ascii');"
        "CREATE TABLE IF NOT EXISTS SM_T_HOTSPOT_SEARCH_QUEUE(ID INTEGER PRIMARY KEY,INDEXED_NAME,"
        "INDEXED_TAG,IN_INDEX INTEGER);";
    for (const auto& trigger : triggers())
      all += trigger + ";";
    return all;
  }();
  return sql;
}

constexpr const char* kPendingSQL = "SELECT EXISTS(SELECT 1 FROM SM_T_HOTSPOT_SEARCH_QUEUE)";
constexpr const char* kExistsSQL = "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name=?";
// Rows are indexed in chunks of this many, so progress can be reported.
constexpr std::int64_t kRebuildChunk = 5000;

bool fill(WDRBatchRunner& runner, WDRBaseDao& dao,
          const std::function<void(std::int64_t, std::int64_t)>& progress) {
  std::int64_t total = 0;
  {
    WDRStatement count = dao.query("SELECT COUNT(*) FROM SM_T_HOTSPOT");
    if (!count.step()) return false;
    total = count.int64Column(0);
  }
  if (!runner.execute("INSERT INTO SM_T_HOTSPOT_SEARCH(SM_T_HOTSPOT_SEARCH) VALUES('delete-all')", {}) ||
      !runner.execute("DELETE FROM SM_T_HOTSPOT_READING", {}) ||
      !runner.execute("DELETE FROM SM_T_HOTSPOT_SEARCH_QUEUE", {})) {
    return false;
  }
  std::int64_t done = 0;
  std::int64_t lastId = INT64_MIN;
  while (done < total) {
    WDRStatement next =
        dao.query("SELECT MAX(ID) FROM (SELECT ID FROM SM_T_HOTSPOT WHERE ID>? ORDER BY ID LIMIT ?)",
                  {SqlValue(WDRDaoDoubleNumber(static_cast<double>(lastId))),
                   SqlValue(WDRDaoIntNumber(static_cast<std::int32_t>(kRebuildChunk)))});
    if (!next.step() || next.isNull(0)) break;
    const std::int64_t chunkEnd = next.int64Column(0);
    next.close();
    if (!runner.execute(
            "INSERT INTO SM_T_HOTSPOT_SEARCH(rowid,NAME,TAG) SELECT ID,NAME,TAG FROM SM_T_HOTSPOT "
            "WHERE ID>? AND ID<=?",
            {SqlValue(WDRDaoDoubleNumber(static_cast<double>(lastId))),
             SqlValue(WDRDaoDoubleNumber(static_cast<double>(chunkEnd)))}) ||
        !runner.execute(
            "INSERT INTO SM_T_HOTSPOT_READING(rowid,READING) SELECT ID,wandora_reading(NAME,TAG) FROM "
            "SM_T_HOTSPOT WHERE ID>? AND ID<=?",
            {SqlValue(WDRDaoDoubleNumber(static_cast<double>(lastId))),
             SqlValue(WDRDaoDoubleNumber(static_cast<double>(chunkEnd)))})) {
      return false;
    }
    done = std::min(total, done + kRebuildChunk);
    lastId = chunkEnd;
    if (progress) progress(done, total);
  }
  return true;
}

}  // namespace

namespace {

bool tableExists(WDRBaseDao& dao, const char* name) {
  WDRStatement s = dao.query(kExistsSQL, {std::string(name)});
  return s.step() && s.int64Column(0) > 0;
}

}  // namespace

bool HotspotSearchIndex::exists(WDRBaseDao& dao) {
  // The reading table came later: a store with the keyword index alone gets
  // both rebuilt by ensure(), so the queue always serves both.
  return tableExists(dao, kTable) && tableExists(dao, kReadingTable);
}

bool HotspotSearchIndex::ensure(WDRBaseDao& dao) {
  if (exists(dao)) return true;
  registerNgramTokenizer();
  const bool ok = dao.transaction([&dao](WDRBatchRunner& runner) {
    // Another thread may have built it since the check above.
    if (exists(dao)) return true;
    return dao.executeSQL(createStatements()) && fill(runner, dao, {});
  });
  if (!ok) platform::log().error("error {}", "the hotspot search index could not be created");
  return ok;
}

bool HotspotSearchIndex::rebuild(WDRBaseDao& dao,
                                 const std::function<void(std::int64_t, std::int64_t)>& progress) {
  registerNgramTokenizer();
  return dao.transaction([&](WDRBatchRunner& runner) {
    // Dropped rather than emptied row by row.
    return runner.execute("DROP TABLE IF EXISTS SM_T_HOTSPOT_READING", {}) &&
           dao.executeSQL(createStatements()) && fill(runner, dao, progress);
  });
}

const std::vector<std::string>& HotspotSearchIndex::catchUpStatements() {
  static const std::vector<std::string> statements = {
      // All hotspots gone (the data was cleared): empty the index at once.
      "INSERT INTO SM_T_HOTSPOT_SEARCH(SM_T_HOTSPOT_SEARCH) SELECT 'delete-all' "
      "WHERE NOT EXISTS(SELECT 1 FROM SM_T_HOTSPOT)",
      "DELETE FROM SM_T_HOTSPOT_READING WHERE NOT EXISTS(SELECT 1 FROM SM_T_HOTSPOT)",
      // Every queued row leaves (by rowid, a no-op when absent), then comes back.
      "DELETE FROM SM_T_HOTSPOT_READING WHERE rowid IN (SELECT ID FROM SM_T_HOTSPOT_SEARCH_QUEUE)",
      "INSERT INTO SM_T_HOTSPOT_SEARCH(SM_T_HOTSPOT_SEARCH,rowid,NAME,TAG) "
      "SELECT 'delete',ID,INDEXED_NAME,INDEXED_TAG FROM SM_T_HOTSPOT_SEARCH_QUEUE "
      "WHERE IN_INDEX=1 AND EXISTS(SELECT 1 FROM SM_T_HOTSPOT)",
      "INSERT INTO SM_T_HOTSPOT_SEARCH(rowid,NAME,TAG) SELECT h.ID,h.NAME,h.TAG FROM "
      "SM_T_HOTSPOT_SEARCH_QUEUE q "
      "JOIN SM_T_HOTSPOT h ON h.ID=q.ID",
      "INSERT INTO SM_T_HOTSPOT_READING(rowid,READING) SELECT h.ID,wandora_reading(h.NAME,h.TAG) FROM "
      "SM_T_HOTSPOT_SEARCH_QUEUE q JOIN SM_T_HOTSPOT h ON h.ID=q.ID",
      "DELETE FROM SM_T_HOTSPOT_SEARCH_QUEUE",
  };
  return statements;
}

bool HotspotSearchIndex::catchUp(WDRBaseDao& dao) {
  if (!exists(dao)) return true;
  {
    WDRStatement pending = dao.query(kPendingSQL);
    if (!pending.step() || pending.int64Column(0) == 0) return true;
  }
  return dao.transaction([](WDRBatchRunner& runner) {
    for (const auto& sql : catchUpStatements()) {
      if (!runner.execute(sql, {})) return false;
    }
    return true;
  });
}

const std::vector<HotspotSearchIndex::BulkStatement>& HotspotSearchIndex::bulkEndStatements() {
  // The written rows are indexed here, from the values the writer hands
  // in, rather than read back from the hotspot table by the catch-up: what
  // the index held for them is taken out, their queue notes are dropped and
  // their new values go in, in id order.
  // (+ID: the queue is scanned, usually empty, rather than looked up once
  // per written id; the id list is then only read when a row is queued.)
  static const std::vector<BulkStatement> statements = {
      {"INSERT INTO SM_T_HOTSPOT_SEARCH(SM_T_HOTSPOT_SEARCH,rowid,NAME,TAG) "
       "SELECT 'delete',ID,INDEXED_NAME,INDEXED_TAG FROM SM_T_HOTSPOT_SEARCH_QUEUE "
       "WHERE IN_INDEX=1 AND +ID IN (SELECT value FROM json_each(?))",
       BulkParameter::kIds},
      {"DELETE FROM SM_T_HOTSPOT_READING WHERE rowid IN (SELECT ID FROM SM_T_HOTSPOT_SEARCH_QUEUE "
       "WHERE IN_INDEX=1 AND +ID IN (SELECT value FROM json_each(?)))",
       BulkParameter::kIds},
      {"DELETE FROM SM_T_HOTSPOT_SEARCH_QUEUE WHERE +ID IN (SELECT value FROM json_each(?))",
       BulkParameter::kIds},
      {"INSERT INTO SM_T_HOTSPOT_SEARCH(rowid,NAME,TAG) SELECT CAST(key AS INTEGER),value,NULL FROM "
       "json_each(?)",
       BulkParameter::kNames},
      {"INSERT INTO SM_T_HOTSPOT_READING(rowid,READING) SELECT CAST(key AS INTEGER),"
       "wandora_reading(value,NULL) FROM json_each(?)",
       BulkParameter::kNames}};
  return statements;
}

bool HotspotSearchIndex::canSearch(std::string_view keyword) {
  // Shorter keywords give the tokenizer nothing to look up.
  return !ngramTokens(keyword, true).empty();
}

std::string HotspotSearchIndex::readingMatchQuery(std::string_view reading) {
  // A prefix query of one word; the reading holds letters and digits only.
  return "\"" + std::string(reading) + "\" *";
}

std::string HotspotSearchIndex::matchQuery(std::string_view keyword) {
  // One FTS5 string: everything inside is handed to the tokenizer; a double
  // quote is written twice.
  std::string query = "\"";
  for (char c : keyword) {
    query += c;
    if (c == '"') query += '"';
  }
  return query + "\"";
}

}  // namespace wandora
