#include "store/search/HotspotSearchIndex.h"

#include <algorithm>
#include <cstdint>

#include "platform/Log.h"
#include "store/dao/WDRBaseDao.h"
#include "store/search/NgramTokenizer.h"

namespace wandora {

namespace {

// Created together, in this order, inside one transaction.
const std::string& createStatements() {
  static const std::string sql =
      std::string(
          "CREATE VIRTUAL TABLE IF NOT EXISTS SM_T_HOTSPOT_SEARCH USING fts5(NAME, TAG, "
          "content='SM_T_HOTSPOT', content_rowid='ID', columnsize=0, tokenize='") +
      kNgramTokenizerName +
      "');"
      "CREATE TRIGGER IF NOT EXISTS SM_T_HOTSPOT_SEARCH_AI AFTER INSERT ON SM_T_HOTSPOT BEGIN "
      "INSERT INTO SM_T_HOTSPOT_SEARCH(rowid,NAME,TAG) VALUES(new.ID,new.NAME,new.TAG); END;"
      // A row replaced by INSERT OR REPLACE leaves without a delete trigger
      // (recursive triggers are off), so its entry is removed before the insert.
      // A plain insert that then fails on the key undoes this with itself.
      "CREATE TRIGGER IF NOT EXISTS SM_T_HOTSPOT_SEARCH_BI BEFORE INSERT ON SM_T_HOTSPOT BEGIN "
      "INSERT INTO SM_T_HOTSPOT_SEARCH(SM_T_HOTSPOT_SEARCH,rowid,NAME,TAG) "
      "SELECT 'delete',ID,NAME,TAG FROM SM_T_HOTSPOT WHERE ID=new.ID; END;"
      "CREATE TRIGGER IF NOT EXISTS SM_T_HOTSPOT_SEARCH_AD AFTER DELETE ON SM_T_HOTSPOT BEGIN "
      "INSERT INTO SM_T_HOTSPOT_SEARCH(SM_T_HOTSPOT_SEARCH,rowid,NAME,TAG) "
      "VALUES('delete',old.ID,old.NAME,old.TAG); END;"
      "CREATE TRIGGER IF NOT EXISTS SM_T_HOTSPOT_SEARCH_AU AFTER UPDATE OF ID,NAME,TAG ON SM_T_HOTSPOT BEGIN "
      "INSERT INTO SM_T_HOTSPOT_SEARCH(SM_T_HOTSPOT_SEARCH,rowid,NAME,TAG) "
      "VALUES('delete',old.ID,old.NAME,old.TAG); "
      "INSERT INTO SM_T_HOTSPOT_SEARCH(rowid,NAME,TAG) VALUES(new.ID,new.NAME,new.TAG); END;";
  return sql;
}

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
  if (!runner.execute("INSERT INTO SM_T_HOTSPOT_SEARCH(SM_T_HOTSPOT_SEARCH) VALUES('delete-all')", {}))
    return false;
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

bool HotspotSearchIndex::exists(WDRBaseDao& dao) {
  WDRStatement s = dao.query(kExistsSQL, {std::string(kTable)});
  return s.step() && s.int64Column(0) > 0;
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
    return dao.executeSQL(createStatements()) && fill(runner, dao, progress);
  });
}

bool HotspotSearchIndex::canSearch(std::string_view keyword) {
  // Shorter keywords give the tokenizer nothing to look up.
  return !ngramTokens(keyword, true).empty();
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
