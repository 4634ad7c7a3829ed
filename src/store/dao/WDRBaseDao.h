#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"
#include "platform/Log.h"
#include "store/dao/SqlValue.h"
#include "store/dao/WDRBatchRunner.h"
#include "store/dao/WDRBatchSQL.h"
#include "store/dao/WDRRecordReflection.h"
#include "store/dao/WDRStatement.h"
#include "store/records/WDRRecord.h"

struct sqlite3;

namespace wandora {

// The layer every table goes through. Every operation runs on the calling
// thread's one connection to the database file (WDRThreadConnection), opened
// on the thread's first call and reused by all later ones, so objects are
// cheap, short-lived and used by one thread at a time; separate threads hold
// separate connections.
//
// Every connection waits for locks (busy time-out, reads and writes alike),
// uses the WAL journal (readers never block the writer) and leaves foreign
// keys off. Failures are logged and reported through the return value.
class WDRBaseDao {
 public:
  // How long a statement waits for another connection's lock.
  static constexpr int kBusyTimeoutMs = 5000;

  WDRBaseDao() = default;
  virtual ~WDRBaseDao() {
    while (openCount_ > 0)
      closeDB();
  }
  WDRBaseDao(const WDRBaseDao&) = delete;
  WDRBaseDao& operator=(const WDRBaseDao&) = delete;

  // The thread's connection while an operation runs.
  sqlite3* database = nullptr;

  // Takes the thread's connection into `database`; false (and logged) on
  // failure. Calls nest; the matching closeDB() of the outermost hands it back.
  bool openDB();
  void closeDB();

  // Runs one or more statements without parameters.
  bool executeSQL(const std::string& sql);
  // Prepares, binds and steps one statement; true when it completed. The
  // rowid of an inserted row is stored in lastInsertRowId when given.
  bool executeSQL(const std::string& sql, const SqlParams& params, std::int64_t* lastInsertRowId = nullptr);
  // A prepared and bound statement that owns its connection; the caller steps
  // it and reads columns by position. One that failed to prepare yields no rows.
  WDRStatement query(const std::string& sql, const SqlParams& params = {});
  static std::optional<std::string> getStatementString(const WDRStatement& statement, int column) {
    return statement.textColumn(column);
  }
  static void paramsPutStringOrNull(SqlParams& params, const OptionalText& text);
  // Runs the statements in order as one transaction. Any failure rolls the
  // whole batch back and is reported with false. Statements with the same
  // text are prepared once per batch.
  bool batchSQl(const std::vector<WDRBatchSQL>& batch);
  // Runs body inside one BEGIN IMMEDIATE transaction on one connection. It
  // commits when body returns true and every statement succeeded; otherwise
  // everything is rolled back (logged) and the answer is false. Lets large or
  // multi-table writes go row by row without building the whole batch first.
  bool transaction(const std::function<bool(WDRBatchRunner&)>& body);

  // Field name to column name ("channelId" -> "channel_id") and back.
  static std::string propertyNameToColumnName(std::string_view name);
  static std::string columnNameToPropertyName(std::string_view column);

  // ---- Generic record mapping -------------------------------------------

  template <PersistentRecord R>
  static std::string createTableSQL(const std::string& table);
  template <PersistentRecord R>
  static std::string insertSQL(const std::string& table, bool withKey);
  template <PersistentRecord R>
  static std::string updateSQL(const std::string& table);
  template <PersistentRecord R>
  static std::string deleteSQL(const std::string& table);

  // Creates the record's table when it is missing; the first field is the key.
  template <PersistentRecord R>
  bool createTable(const std::string& table, const R& prototype = R());
  // Inserts the record; without a key (0) the database assigns one, which is
  // stored in newKey when given.
  template <PersistentRecord R>
  bool insertTable(const std::string& table, const R& record, std::int32_t* newKey = nullptr);
  // Writes every field after the key into the row with the record's key.
  template <PersistentRecord R>
  bool updateTable(const std::string& table, const R& record);
  template <PersistentRecord R>
  bool deleteTable(const std::string& table, const R& record);
  // "SELECT * FROM table [condition]" read into records.
  template <PersistentRecord R>
  std::vector<R> selectTable(const std::string& table,
                             const std::optional<std::string>& condition = std::nullopt,
                             const SqlParams& params = {});
  // A complete statement read into records.
  template <PersistentRecord R>
  std::vector<R> selectSQL(const std::string& sql, const SqlParams& params = {});
  // Replaces the rows of all records (delete by key, then insert) in one
  // transaction: one row per key remains, holding the newest values.
  template <PersistentRecord R>
  bool batchTable(const std::string& table, const std::vector<R>& records);
  // Reads every row of the statement into records by column name; columns
  // without a field are ignored.
  template <PersistentRecord R>
  std::vector<R> queryForList(WDRStatement& statement);

 private:
  int openCount_ = 0;
};

// ---- template definitions ------------------------------------------------

template <PersistentRecord R>
std::string WDRBaseDao::createTableSQL(const std::string& table) {
  auto fields = R::fields();
  std::string sql = "CREATE TABLE IF NOT EXISTS " + table + " (" +
                    propertyNameToColumnName(fields.front().name) + " INTEGER PRIMARY KEY";
  for (std::size_t i = 1; i < fields.size(); ++i) {
    sql += "," + propertyNameToColumnName(fields[i].name) + " " + columnType(fields[i].kind);
  }
  sql += ")";
  return sql;
}

template <PersistentRecord R>
std::string WDRBaseDao::insertSQL(const std::string& table, bool withKey) {
  auto fields = R::fields();
  std::size_t first = withKey ? 0 : 1;
  std::string sql = "INSERT INTO " + table + "(";
  std::string values = "(";
  for (std::size_t i = first; i < fields.size(); ++i) {
    bool last = i + 1 == fields.size();
    sql += propertyNameToColumnName(fields[i].name) + (last ? ") values " : ",");
    values += last ? "?)" : "?,";
  }
  return sql + values;
}

template <PersistentRecord R>
std::string WDRBaseDao::updateSQL(const std::string& table) {
  auto fields = R::fields();
  if (fields.size() < 2) return "";
  std::string sql = "UPDATE " + table + " SET ";
  for (std::size_t i = 1; i < fields.size(); ++i) {
    std::string column = propertyNameToColumnName(fields[i].name);
    if (i + 1 < fields.size()) {
      sql += column + "=?,";
    } else {
      sql += column + "=? where " + propertyNameToColumnName(fields.front().name) + "=?";
    }
  }
  return sql;
}

template <PersistentRecord R>
std::string WDRBaseDao::deleteSQL(const std::string& table) {
  return "DELETE FROM " + table + " WHERE " + propertyNameToColumnName(R::fields().front().name) + "=?";
}

template <PersistentRecord R>
bool WDRBaseDao::createTable(const std::string& table, const R& /*prototype*/) {
  auto fields = R::fields();
  if (fields.empty()) {
    propertyNames<R>();  // logs the warning
    return false;
  }
  // Key fields are named "...Id"; the check ignores case so they pass.
  if (propertyNameToColumnName(fields.front().name).find("id") == std::string::npos) {
    platform::log().warn("warning:类'{}'的第一个属性'{}'必须是主键", R::kClassName, fields.front().name);
  }
  return executeSQL(createTableSQL<R>(table));
}

template <PersistentRecord R>
bool WDRBaseDao::insertTable(const std::string& table, const R& record, std::int32_t* newKey) {
  auto fields = R::fields();
  if (fields.empty()) return false;
  bool withKey = hasKey(record);
  SqlParams params;
  params.reserve(fields.size());
  for (std::size_t i = withKey ? 0 : 1; i < fields.size(); ++i)
    params.push_back(fieldParam(record, fields[i]));
  std::int64_t rowId = 0;
  bool ok = executeSQL(insertSQL<R>(table, withKey), params, &rowId);
  if (ok && newKey) *newKey = withKey ? keyValue(record) : json::narrow(rowId);
  return ok;
}

template <PersistentRecord R>
bool WDRBaseDao::updateTable(const std::string& table, const R& record) {
  auto fields = R::fields();
  std::string sql = updateSQL<R>(table);
  if (sql.empty()) return false;
  SqlParams params;
  params.reserve(fields.size());
  for (std::size_t i = 1; i < fields.size(); ++i)
    params.push_back(fieldParam(record, fields[i]));
  params.push_back(fieldParam(record, fields.front()));
  return executeSQL(sql, params);
}

template <PersistentRecord R>
bool WDRBaseDao::deleteTable(const std::string& table, const R& record) {
  if (R::fields().empty()) return false;
  std::string sql = deleteSQL<R>(table);
  platform::log().debug("delete sql:{}", sql);
  return executeSQL(sql, {fieldParam(record, R::fields().front())});
}

template <PersistentRecord R>
std::vector<R> WDRBaseDao::selectTable(const std::string& table, const std::optional<std::string>& condition,
                                       const SqlParams& params) {
  std::string sql = condition ? "SELECT * FROM " + table + " " + *condition : "SELECT * FROM " + table;
  return selectSQL<R>(sql, params);
}

template <PersistentRecord R>
std::vector<R> WDRBaseDao::selectSQL(const std::string& sql, const SqlParams& params) {
  platform::log().debug("select sql:{} \n params:{}", sql, describeParams(params));
  WDRStatement statement = query(sql, params);
  return queryForList<R>(statement);
}

template <PersistentRecord R>
std::vector<R> WDRBaseDao::queryForList(WDRStatement& statement) {
  std::vector<R> records;
  if (!statement.prepared()) return records;
  // Match the columns to fields once; columns without a field are skipped.
  auto fields = R::fields();
  std::vector<const Field<R>*> byColumn(static_cast<std::size_t>(statement.columnCount()), nullptr);
  for (std::size_t c = 0; c < byColumn.size(); ++c) {
    std::string property = columnNameToPropertyName(statement.columnName(static_cast<int>(c)));
    for (const auto& f : fields) {
      if (f.name == property) {
        byColumn[c] = &f;
        break;
      }
    }
  }
  while (statement.step()) {
    R record;
    for (std::size_t c = 0; c < byColumn.size(); ++c) {
      if (byColumn[c]) readField(record, *byColumn[c], statement, static_cast<int>(c));
    }
    records.push_back(std::move(record));
  }
  statement.close();
  return records;
}

template <PersistentRecord R>
bool WDRBaseDao::batchTable(const std::string& table, const std::vector<R>& records) {
  if (records.empty()) return true;
  auto fields = R::fields();
  if (fields.empty()) return false;
  // The insert is chosen per record: with its key when it has one, otherwise
  // without, so the database assigns the key.
  const std::string withKeySQL = insertSQL<R>(table, true);
  const std::string withoutKeySQL = insertSQL<R>(table, false);
  const std::string deleteStatement = deleteSQL<R>(table);
  return transaction([&](WDRBatchRunner& runner) {
    SqlParams params;
    params.reserve(fields.size());
    for (const auto& record : records) {
      const bool withKey = hasKey(record);
      params.clear();
      if (withKey) {
        SqlValue key = fieldParam(record, fields.front());
        if (!runner.execute(deleteStatement, SqlParams{key})) return false;
        params.push_back(std::move(key));
      }
      for (std::size_t i = 1; i < fields.size(); ++i)
        params.push_back(fieldParam(record, fields[i]));
      if (!runner.execute(withKey ? withKeySQL : withoutKeySQL, params)) return false;
    }
    return true;
  });
}

}  // namespace wandora
