#include "store/dao/WDRBaseDao.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "core/WDRSysConfig.h"
#include "store/dao/SqlBinding.h"

namespace wandora {

sqlite3* WDRBaseDao::openConnection() {
  auto path = WDRSysConfig::getDataFile();
  if (!path || path->empty()) {
    platform::log().error("error {}", "no database file is configured (\"data file\")");
    return nullptr;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path->c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    platform::log().error("error {}", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Every operation opens and closes its own connection; without this, each
  // close of the last connection would checkpoint and remove the WAL file
  // (with its file syncs). Checkpoints still run automatically as the WAL grows.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The WAL journal is a property of the file: once switched, the "-wal" file
  // stays beside it (see above) and later connections use it without being told.
  // Only a file without one is switched, which saves a statement per operation.
  std::error_code ignored;
  const bool inWal = std::filesystem::exists(*path + "-wal", ignored);
  const char* pragmas = inWal ? "PRAGMA synchronous=NORMAL;PRAGMA foreign_keys=OFF;"
                              : "PRAGMA journal_mode=WAL;PRAGMA synchronous=NORMAL;PRAGMA foreign_keys=OFF;";
  char* message = nullptr;
  if (sqlite3_exec(db, pragmas, nullptr, nullptr, &message) != SQLITE_OK) {
    // Still usable with the default journal; statements report their own failures.
    platform::log().error("error {}", message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
  }
  return db;
}

namespace {

// Frames in the write-ahead log from which the connection that committed them
// copies them back into the database and empties the log as it closes (the
// automatic checkpoint's own threshold). A connection opened later reads
// every frame of a log it finds, so the log a large batch leaves behind (tens
// of megabytes after a city's hotspots) would otherwise slow every following
// operation by a tenth of a second or more.
constexpr int kTruncateFrames = 1000;

int noteWalLength(void* needsTruncating, sqlite3*, const char*, int frames) {
  if (frames >= kTruncateFrames) *static_cast<bool*>(needsTruncating) = true;
  return SQLITE_OK;
}

}  // namespace

bool WDRBaseDao::openDB() {
  closeDB();
  database = openConnection();
  if (database) sqlite3_wal_hook(database, noteWalLength, &walNeedsTruncating);
  return database != nullptr;
}

void WDRBaseDao::closeDB() {
  if (database && walNeedsTruncating) {
    // Without waiting: while another connection reads, the log stays and the
    // next commit that finds it long tries again.
    sqlite3_busy_timeout(database, 0);
    sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }
  walNeedsTruncating = false;
  if (database) sqlite3_close_v2(database);
  database = nullptr;
}

bool WDRBaseDao::executeSQL(const std::string& sql) {
  if (!openDB()) return false;
  char* message = nullptr;
  bool ok = sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
  if (!ok) platform::log().error("error {}", message ? message : sqlite3_errmsg(database));
  sqlite3_free(message);
  closeDB();
  return ok;
}

bool WDRBaseDao::executeSQL(const std::string& sql, const SqlParams& params, std::int64_t* lastInsertRowId) {
  if (!openDB()) return false;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(database, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
      SQLITE_OK) {
    platform::log().error(
        "executeSQL Error: failed to prepare statement with message:get channels.\nError msg:{}",
        sqlite3_errmsg(database));
    closeDB();
    return false;
  }
  bindParams(statement, params, false);
  int rc = sqlite3_step(statement);
  bool ok = rc == SQLITE_DONE;
  if (!ok) {
    platform::log().error("executeSQL Error: failed to excute the database with message.\nError msg:{}",
                          sqlite3_errmsg(database));
  } else if (lastInsertRowId) {
    *lastInsertRowId = sqlite3_last_insert_rowid(database);
  }
  sqlite3_finalize(statement);
  closeDB();
  return ok;
}

WDRStatement WDRBaseDao::query(const std::string& sql, const SqlParams& params) {
  if (!openDB()) return WDRStatement();
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(database, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
      SQLITE_OK) {
    platform::log().error("query Error: failed to prepare statement with message:get channels.\nError msg:{}",
                          sqlite3_errmsg(database));
    closeDB();
    return WDRStatement();
  }
  // The parameters may not outlive this call, so their values are copied.
  bindParams(statement, params, true);
  // The statement takes the connection with it and closes it when done; it
  // gets SQLite's own log hook back, as this object's flag may not outlive it.
  sqlite3* db = database;
  database = nullptr;
  sqlite3_wal_autocheckpoint(db, kTruncateFrames);
  return WDRStatement(db, statement);
}

void WDRBaseDao::paramsPutStringOrNull(SqlParams& params, const OptionalText& text) {
  if (text) {
    params.emplace_back(*text);
  } else {
    params.emplace_back(kSqlNull);
  }
}

bool WDRBaseDao::batchSQl(const std::vector<WDRBatchSQL>& batch) {
  return transaction([&batch](WDRBatchRunner& runner) {
    for (const auto& item : batch) {
      if (!runner.execute(item)) return false;
    }
    return true;
  });
}

bool WDRBaseDao::transaction(const std::function<bool(WDRBatchRunner&)>& body) {
  if (!openDB()) return false;
  char* message = nullptr;
  // IMMEDIATE takes the write lock up front (waiting for it), so a batch never
  // fails half-way because another writer got in first.
  if (sqlite3_exec(database, "BEGIN IMMEDIATE TRANSACTION", nullptr, nullptr, &message) != SQLITE_OK) {
    platform::log().error("batchSQL Error: failed to begin the transaction.\nError msg:{}",
                          message ? message : sqlite3_errmsg(database));
    sqlite3_free(message);
    closeDB();
    return false;
  }
  bool ok = false;
  {
    WDRBatchRunner runner(database);
    ok = body(runner) && !runner.failed();
  }
  if (ok && sqlite3_exec(database, "COMMIT", nullptr, nullptr, &message) != SQLITE_OK) {
    platform::log().error("batchSQL Error: failed to commit the transaction.\nError msg:{}",
                          message ? message : sqlite3_errmsg(database));
    sqlite3_free(message);
    ok = false;
  }
  if (!ok) {
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    platform::log().error("batchSQL Error: the transaction was rolled back");
  }
  closeDB();
  return ok;
}

std::string WDRBaseDao::propertyNameToColumnName(std::string_view name) {
  if (name.empty()) {
    platform::log().warn("warning:传入'propertyNameToColumnName'方法的参数为空");
    return "";
  }
  std::string column;
  column.reserve(name.size() + 4);
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool upperForm = !(c >= 'a' && c <= 'z');  // digits and "_" equal their own upper case too
    char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (i > 0 && upperForm) column += '_';
    column += lower;
  }
  return column;
}

std::string WDRBaseDao::columnNameToPropertyName(std::string_view column) {
  std::string name;
  name.reserve(column.size());
  bool upperNext = false;
  for (char c : column) {
    if (c == '_') {
      upperNext = true;
      continue;
    }
    name += (upperNext && c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    upperNext = false;
  }
  return name;
}

}  // namespace wandora
