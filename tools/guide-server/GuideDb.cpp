/*
 * Keeps the guide's objects and generated-picture records in one SQLite file, whose schema is
 * created when the object is built. Every public method takes the recursive mutex, prepares its
 * statement through the scoped Statement wrapper and binds values by position, so each statement
 * is finalized on every way out, throws included. Bodies go in as dumped JSON text and come back
 * parsed by readRow, whose column order matches both item SELECTs. Because the mutex is recursive,
 * transaction() can hold it from BEGIN to COMMIT while the function it runs calls put, get or list
 * on the same thread.
 */
#include "GuideDb.h"

#include <sqlite3.h>

#include <stdexcept>

namespace guide {
namespace {

// Owns one prepared statement. A failed prepare throws with SQLite's message, and the destructor
// finalizes on every path out of the calling method; finalizing a null handle does nothing.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("prepare failed: ") + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

GuideDb::GuideDb(const std::filesystem::path& file) {
  if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
    throw std::runtime_error("cannot open " + file.string());
  }
  // Waits up to 5000 ms for another connection's lock instead of failing at once with SQLITE_BUSY.
  sqlite3_busy_timeout(db_, 5000);
  // Write-ahead logging lets readers go on while one writer commits.
  exec("PRAGMA journal_mode=WAL");
  // Every statement uses IF NOT EXISTS, so opening an existing file keeps its rows.
  exec(
      "CREATE TABLE IF NOT EXISTS items(kind TEXT NOT NULL, id INTEGER NOT NULL, city_id INTEGER, "
      "parent_id INTEGER, updated TEXT, body TEXT, PRIMARY KEY(kind, id))");
  exec("CREATE INDEX IF NOT EXISTS items_city ON items(kind, city_id)");
  exec(
      "CREATE TABLE IF NOT EXISTS pictures(path TEXT PRIMARY KEY, width INTEGER, height INTEGER, seed "
      "INTEGER)");
  exec("CREATE INDEX IF NOT EXISTS items_parent ON items(kind, parent_id)");
}

GuideDb::~GuideDb() {
  sqlite3_close(db_);
}

void GuideDb::exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // The message is copied before sqlite3_free releases it.
    std::string message = error != nullptr ? error : "unknown";
    sqlite3_free(error);
    throw std::runtime_error(std::string(sql) + ": " + message);
  }
}

void GuideDb::put(const std::string& kind, const Row& row) {
  std::lock_guard lock(mutex_);
  // OR REPLACE overwrites the row with the same kind and id; the replacing row gets a fresh rowid,
  // so it can move to the end of list()'s order.
  Statement s(db_,
              "INSERT OR REPLACE INTO items(kind,id,city_id,parent_id,updated,body) VALUES(?,?,?,?,?,?)");
  auto body = row.body.dump();
  sqlite3_bind_text(s.stmt, 1, kind.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(s.stmt, 2, row.id);
  sqlite3_bind_int(s.stmt, 3, row.cityId);
  sqlite3_bind_int(s.stmt, 4, row.parentId);
  sqlite3_bind_text(s.stmt, 5, row.updated.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s.stmt, 6, body.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(s.stmt) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
}

// Reads columns in the order id, city_id, parent_id, updated, body used by both SELECTs. A NULL
// number reads as 0, a NULL text leaves the field at its default, and a body that is not valid
// JSON makes parse throw.
static GuideDb::Row readRow(sqlite3_stmt* stmt) {
  GuideDb::Row row;
  row.id = sqlite3_column_int(stmt, 0);
  row.cityId = sqlite3_column_int(stmt, 1);
  row.parentId = sqlite3_column_int(stmt, 2);
  if (auto* text = sqlite3_column_text(stmt, 3)) row.updated = reinterpret_cast<const char*>(text);
  if (auto* text = sqlite3_column_text(stmt, 4))
    row.body = nlohmann::json::parse(reinterpret_cast<const char*>(text));
  return row;
}

std::optional<GuideDb::Row> GuideDb::get(const std::string& kind, int id) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT id,city_id,parent_id,updated,body FROM items WHERE kind=? AND id=?");
  sqlite3_bind_text(s.stmt, 1, kind.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(s.stmt, 2, id);
  // No row, or a failed step, gives nullopt.
  if (sqlite3_step(s.stmt) != SQLITE_ROW) return std::nullopt;
  return readRow(s.stmt);
}

std::vector<GuideDb::Row> GuideDb::list(const std::string& kind, std::optional<int> cityId,
                                        std::optional<int> parentId,
                                        const std::optional<std::string>& updatedAfter) {
  std::lock_guard lock(mutex_);
  // Each numbered parameter appears twice; one left unbound is NULL and switches its filter off.
  // Example: kind k with only cityId 7 keeps rows of k with city_id 7, whatever their parent or
  // date. The date test compares text, so it orders correctly only for dates written in a form
  // that sorts as text.
  Statement s(db_,
              "SELECT id,city_id,parent_id,updated,body FROM items WHERE kind=?1 "
              "AND (?2 IS NULL OR city_id=?2) AND (?3 IS NULL OR parent_id=?3) "
              "AND (?4 IS NULL OR updated>?4) ORDER BY rowid");
  sqlite3_bind_text(s.stmt, 1, kind.c_str(), -1, SQLITE_TRANSIENT);
  if (cityId) sqlite3_bind_int(s.stmt, 2, *cityId);
  if (parentId) sqlite3_bind_int(s.stmt, 3, *parentId);
  if (updatedAfter) sqlite3_bind_text(s.stmt, 4, updatedAfter->c_str(), -1, SQLITE_TRANSIENT);
  std::vector<Row> rows;
  while (sqlite3_step(s.stmt) == SQLITE_ROW)
    rows.push_back(readRow(s.stmt));
  return rows;
}

void GuideDb::registerPicture(const std::string& path, const Picture& picture) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "INSERT OR REPLACE INTO pictures(path,width,height,seed) VALUES(?,?,?,?)");
  sqlite3_bind_text(s.stmt, 1, path.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(s.stmt, 2, picture.width);
  sqlite3_bind_int(s.stmt, 3, picture.height);
  // Bound as a 64-bit integer so every unsigned seed fits; picture() casts it back.
  sqlite3_bind_int64(s.stmt, 4, picture.seed);
  if (sqlite3_step(s.stmt) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
}

std::optional<GuideDb::Picture> GuideDb::picture(const std::string& path) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT width,height,seed FROM pictures WHERE path=?");
  sqlite3_bind_text(s.stmt, 1, path.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(s.stmt) != SQLITE_ROW) return std::nullopt;
  return Picture{sqlite3_column_int(s.stmt, 0), sqlite3_column_int(s.stmt, 1),
                 static_cast<unsigned>(sqlite3_column_int64(s.stmt, 2))};
}

bool GuideDb::empty() {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT COUNT(1) FROM items");
  // A failed step also counts as empty.
  return sqlite3_step(s.stmt) != SQLITE_ROW || sqlite3_column_int(s.stmt, 0) == 0;
}

void GuideDb::transaction(const std::function<void()>& fn) {
  std::lock_guard lock(mutex_);
  // IMMEDIATE takes the write lock at the start, so a conflict with another connection shows up
  // here rather than at the first write inside fn.
  exec("BEGIN IMMEDIATE");
  try {
    fn();
  } catch (...) {
    // Any exception from fn undoes its writes and is passed on to the caller.
    exec("ROLLBACK");
    throw;
  }
  exec("COMMIT");
}

}  // namespace guide
