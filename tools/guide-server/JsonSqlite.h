#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace guide {

// One SQLite file of the guide server, with rows handed out as JSON objects
// (column name -> value). Every call holds one recursive lock, so callers can
// group several statements under lock() or transaction().
class JsonSqlite {
 public:
  using Value = nlohmann::json;  // null, bool, integer, real or text
  using Row = nlohmann::json;

  // Opens (creating) the file with a busy time-out and WAL, and runs schema.
  JsonSqlite(const std::filesystem::path& file, const char* schema);
  ~JsonSqlite();
  JsonSqlite(const JsonSqlite&) = delete;
  JsonSqlite& operator=(const JsonSqlite&) = delete;

  // Statements that fail throw std::runtime_error with SQLite's message.
  void exec(const char* sql);
  std::vector<Row> query(const std::string& sql, const std::vector<Value>& params = {});
  // Runs one statement; the rowid of an insert, or -1 when it failed.
  long long run(const std::string& sql, const std::vector<Value>& params = {});
  // Runs fn inside BEGIN IMMEDIATE ... COMMIT; an exception rolls back.
  void transaction(const std::function<void()>& fn);

  // Binds bytes to the statement's one parameter; the new rowid.
  long long insertBlob(const char* sql, const std::string& bytes);
  // The first column of every row of a statement without parameters, as bytes.
  std::vector<std::string> blobs(const char* sql);

  std::recursive_mutex& mutex() { return mutex_; }

 private:
  sqlite3* db_ = nullptr;
  std::recursive_mutex mutex_;
};

}  // namespace guide
