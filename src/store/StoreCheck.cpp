#include "store/StoreCheck.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace wandora {

namespace {

struct Connection {
  sqlite3* db = nullptr;
  ~Connection() {
    if (db) sqlite3_close(db);
  }
};

// The first column of the statement's rows, read to the end; false on error.
bool readAll(sqlite3* db, const char* sql, long long* first, std::string* error) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    if (error) *error = sqlite3_errmsg(db);
    return false;
  }
  int status = SQLITE_ROW;
  bool firstRow = true;
  while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
    if (firstRow && first) *first = sqlite3_column_int64(statement, 0);
    firstRow = false;
  }
  if (status != SQLITE_DONE && error) *error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return status == SQLITE_DONE;
}

}  // namespace

StoreCheck::Verdict StoreCheck::check(const std::string& file, std::string* detail) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return Verdict::Usable;
  Connection connection;
  if (sqlite3_open_v2(file.c_str(), &connection.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    if (detail) *detail = connection.db ? sqlite3_errmsg(connection.db) : "cannot open";
    return Verdict::Damaged;
  }
  sqlite3_busy_timeout(connection.db, 5000);
  std::string error;
  long long version = 0;
  // Reading the definitions parses every one of them: a damaged first page
  // or schema table shows here ("file is not a database", "malformed").
  if (!readAll(connection.db, "SELECT sql FROM sqlite_master", nullptr, &error) ||
      !readAll(connection.db, "PRAGMA user_version", &version, &error)) {
    if (detail) *detail = error;
    return Verdict::Damaged;
  }
  if (version > kSchemaVersion) {
    if (detail) *detail = "layout version " + std::to_string(version);
    return Verdict::Newer;
  }
  if (version < 0) {
    if (detail) *detail = "layout version " + std::to_string(version);
    return Verdict::Damaged;
  }
  return Verdict::Usable;
}

bool StoreCheck::stampSchemaVersion(const std::string& file) {
  Connection connection;
  if (sqlite3_open_v2(file.c_str(), &connection.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(connection.db, 5000);
  long long version = 0;
  if (!readAll(connection.db, "PRAGMA user_version", &version, nullptr)) return false;
  if (version == kSchemaVersion) return true;
  if (version > kSchemaVersion) return false;
  const std::string sql = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
  return sqlite3_exec(connection.db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace wandora
