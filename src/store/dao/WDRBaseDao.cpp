#include "store/dao/WDRBaseDao.h"

#include <sqlite3.h>

#include "store/dao/SqlBinding.h"
#include "store/dao/WDRThreadConnection.h"

namespace wandora {

bool WDRBaseDao::openDB() {
  // Operations may nest (a transaction's body reads through the same object);
  // they all use the thread's one connection, handed back by the outermost.
  if (openCount_++ == 0) database = WDRThreadConnection::acquire();
  if (!database) {
    closeDB();
    return false;
  }
  return true;
}

void WDRBaseDao::closeDB() {
  if (openCount_ == 0 || --openCount_ > 0) return;
  WDRThreadConnection::release(database);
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
  sqlite3_stmt* statement = WDRThreadConnection::statement(database, sql);
  if (!statement) {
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
  WDRThreadConnection::returnStatement(database, statement);
  closeDB();
  return ok;
}

WDRStatement WDRBaseDao::query(const std::string& sql, const SqlParams& params) {
  if (!openDB()) return WDRStatement();
  sqlite3_stmt* statement = WDRThreadConnection::statement(database, sql);
  if (!statement) {
    platform::log().error("query Error: failed to prepare statement with message:get channels.\nError msg:{}",
                          sqlite3_errmsg(database));
    closeDB();
    return WDRStatement();
  }
  // The parameters may not outlive this call, so their values are copied.
  bindParams(statement, params, true);
  // The connection stays the thread's; the statement goes back to it when the
  // caller is done reading.
  WDRStatement result(database, statement);
  closeDB();
  return result;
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
