/*
 * Wraps one SQLite connection that holds a single write transaction from construction until commit
 * or rollback. Statements are prepared once per SQL text and kept in cache_, then bound from
 * ImportRow values, stepped and reset for the next use; query() reads rows back into the same
 * value type. The first failure is kept in failed_, whether it comes from opening, preparing,
 * binding, stepping or an outside fail() call. After that, execute, query and run return without
 * stepping anything, and commit() ends in a rollback. The destructor finalizes the cached
 * statements before it closes the connection.
 */
#include "packages/PackageTransaction.h"

#include <sqlite3.h>

#include "platform/Log.h"
#include "store/search/HotspotSearchIndex.h"
#include "store/search/NgramTokenizer.h"

namespace wandora {

PackageTransaction::PackageTransaction(const std::string& databasePath) {
  // Writing hotspots updates the keyword search index, which needs its tokenizer.
  registerNgramTokenizer();
  // The connection is this object's alone and used by one thread at a time,
  // so SQLite need not lock it around every call (hundreds of thousands of
  // binds in a city).
  if (sqlite3_open_v2(databasePath.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 can hand back a handle even when it fails. Its message is used when present,
    // and the destructor still closes it.
    failed_ = std::string("cannot open database: ") + (db_ ? sqlite3_errmsg(db_) : databasePath.c_str());
    platform::log().error("{}", failed_);
    return;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db_, "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr);
  char* message = nullptr;
  // IMMEDIATE takes the write lock at once, waiting up to kBusyTimeoutMs for other writers. No
  // other connection can then start writing until this one commits or rolls back.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &message) != SQLITE_OK) {
    failed_ = std::string("cannot begin transaction: ") + (message ? message : "");
    platform::log().error("{}", failed_);
  } else {
    // open_ is set only here, and commit and rollback check it, so a failed begin never issues
    // COMMIT or ROLLBACK.
    open_ = true;
  }
  sqlite3_free(message);
}

PackageTransaction::~PackageTransaction() {
  // An uncommitted transaction is rolled back before its statements are finalized and the
  // connection is closed.
  if (open_) rollback();
  for (auto& [sql, statement] : cache_)
    sqlite3_finalize(statement);
  if (db_) sqlite3_close_v2(db_);
}

sqlite3_stmt* PackageTransaction::prepare(std::string_view sql) {
  auto it = cache_.find(sql);
  if (it != cache_.end()) return it->second;  // released after its last use
  sqlite3_stmt* statement = nullptr;
  // A failed prepare marks the transaction failed, and the statement is not cached.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
    fail("failed to prepare statement: " + std::string(sqlite3_errmsg(db_)) + " [" + std::string(sql) + "]");
    sqlite3_finalize(statement);
    return nullptr;
  }
  cache_.emplace(std::string(sql), statement);
  return statement;
}

void PackageTransaction::release(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

bool PackageTransaction::bind(sqlite3_stmt* statement, const ImportRow& params) {
  // SQLite placeholders are numbered from 1 and the params bind in order. A row with more values
  // than the statement has placeholders therefore fails to bind.
  int index = 1;
  for (const auto& value : params) {
    int rc = SQLITE_OK;
    if (auto* text = std::get_if<std::string>(&value)) {
      // The row outlives the step; the binding is cleared right after it.
      rc = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else if (auto* number = std::get_if<std::int32_t>(&value)) {
      rc = sqlite3_bind_int(statement, index, *number);
    } else if (auto* real = std::get_if<double>(&value)) {
      rc = sqlite3_bind_double(statement, index, *real);
    }  // monostate: the placeholder stays NULL
    if (rc != SQLITE_OK) {
      fail("failed to bind parameter " + std::to_string(index) + ": " + sqlite3_errmsg(db_));
      return false;
    }
    ++index;
  }
  return true;
}

sqlite3_stmt* PackageTransaction::statement(std::string_view sql) {
  if (!ok()) return nullptr;
  return prepare(sql);
}

bool PackageTransaction::run(sqlite3_stmt* statement, std::string_view sql, bool keepBindings) {
  // Once the transaction has failed, the statement is not stepped, but its bindings are still
  // dropped.
  if (!ok()) {
    release(statement);
    return false;
  }
  const int rc = sqlite3_step(statement);
  // SQLITE_ROW counts as success, so a statement that returns rows is stepped once only.
  const bool done = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!done)
    fail("failed to execute statement: " + std::string(sqlite3_errmsg(db_)) + " [" + std::string(sql) + "]");
  // keepBindings keeps the bound values only after a successful step; a failed step always drops
  // them.
  if (done && keepBindings) {
    sqlite3_reset(statement);
  } else {
    release(statement);
  }
  return done;
}

void PackageTransaction::clearBindings(sqlite3_stmt* statement) {
  sqlite3_clear_bindings(statement);
}

bool PackageTransaction::execute(std::string_view sql, const ImportRow& params) {
  if (!ok()) return false;
  sqlite3_stmt* statement = prepare(sql);
  if (!statement) return false;
  // Bindings made before the failure are dropped so that none are left pointing into params.
  if (!bind(statement, params)) {
    release(statement);
    return false;
  }
  return run(statement, sql);
}

std::vector<ImportRow> PackageTransaction::query(std::string_view sql, const ImportRow& params) {
  std::vector<ImportRow> rows;
  if (!ok()) return rows;
  sqlite3_stmt* statement = prepare(sql);
  if (!statement) return rows;
  if (!bind(statement, params)) {
    release(statement);
    return rows;
  }
  int rc;
  // Rows are read until SQLite stops returning them. An error part-way through still returns the
  // rows read so far, with the transaction marked failed.
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    ImportRow row;
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(statement, c)) {
        case SQLITE_NULL:
          row.emplace_back(std::monostate{});
          break;
        case SQLITE_INTEGER:
          // Integer columns are narrowed to the 32-bit alternative of ImportValue.
          row.emplace_back(static_cast<std::int32_t>(sqlite3_column_int64(statement, c)));
          break;
        case SQLITE_FLOAT:
          row.emplace_back(sqlite3_column_double(statement, c));
          break;
        // TEXT and BLOB columns both land here. The byte count gives the length, so embedded zero
        // bytes are kept.
        default: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
          row.emplace_back(std::string(text ? text : "", sqlite3_column_bytes(statement, c)));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE)
    fail("failed to read rows: " + std::string(sqlite3_errmsg(db_)) + " [" + std::string(sql) + "]");
  release(statement);
  return rows;
}

bool PackageTransaction::enableTriggers(bool on) {
  // Switched back on even in a failed transaction: the connection is the
  // same until it closes.
  if (!db_ || (!on && !ok())) return false;
  int now = -1;
  // The last argument receives the setting now in force. A call that returns OK but leaves a
  // different setting also counts as a failure.
  if (sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, on ? 1 : 0, &now) != SQLITE_OK ||
      now != (on ? 1 : 0)) {
    fail(std::string("cannot switch triggers ") + (on ? "on" : "off"));
    return false;
  }
  return true;
}

int PackageTransaction::changes() const {
  return db_ ? sqlite3_changes(db_) : 0;
}

void PackageTransaction::fail(const std::string& reason) {
  // Only the first reason is kept and logged.
  if (!failed_.empty()) return;
  failed_ = reason;
  platform::log().error("import failed: {}", reason);
}

bool PackageTransaction::commit() {
  if (!open_) return false;
  // The keyword search index takes in the hotspots written, in this transaction.
  if (ok() &&
      !query("SELECT 1 FROM sqlite_master WHERE name=?", {std::string(HotspotSearchIndex::kReadingTable)})
           .empty() &&
      !query("SELECT 1 FROM SM_T_HOTSPOT_SEARCH_QUEUE LIMIT 1").empty()) {
    // The result of each execute is not checked here; any failure shows in ok() below.
    for (const auto& sql : HotspotSearchIndex::catchUpStatements())
      execute(sql);
  }
  if (!ok()) {
    rollback();
    return false;
  }
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    // A failed COMMIT leaves open_ set, so the rollback that follows still issues ROLLBACK.
    fail(std::string("commit failed: ") + (message ? message : ""));
    sqlite3_free(message);
    rollback();
    return false;
  }
  // Clearing open_ keeps the destructor from rolling back a committed transaction.
  open_ = false;
  return true;
}

void PackageTransaction::rollback() {
  // Calling it again, or after a commit, does nothing.
  if (!open_) return;
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  open_ = false;
}

}  // namespace wandora
