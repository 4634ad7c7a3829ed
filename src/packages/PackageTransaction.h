#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace wandora {

// A value bound to a "?" placeholder: SQL NULL, text, 32-bit integer or double.
using ImportValue = std::variant<std::monostate, std::string, std::int32_t, double>;
using ImportRow = std::vector<ImportValue>;

// One write transaction on its own connection, used to import a whole city
// package (or one online answer) atomically: every statement runs inside a
// single BEGIN IMMEDIATE, prepared statements are reused by their text, and
// the first failing statement makes the whole transaction roll back. Nothing
// is visible to other connections until commit() succeeds; a destroyed
// transaction that was not committed rolls back.
class PackageTransaction {
 public:
  // Opens databasePath (WAL journal, busy time-out) and begins the transaction.
  explicit PackageTransaction(const std::string& databasePath);
  ~PackageTransaction();
  PackageTransaction(const PackageTransaction&) = delete;
  PackageTransaction& operator=(const PackageTransaction&) = delete;

  // False once anything failed (opening, beginning or any statement).
  bool ok() const { return failed_.empty(); }
  const std::string& error() const { return failed_; }

  // Runs one statement; false (and the transaction is doomed) when it fails.
  // After a failure further statements are not run.
  bool execute(const std::string& sql, const ImportRow& params = {});

  // Rows of a query, every column as text, integer, double or NULL.
  std::vector<ImportRow> query(const std::string& sql, const ImportRow& params = {});

  // Number of rows changed by the last statement.
  int changes() const;

  // Commits when nothing failed, otherwise rolls back; true when committed.
  bool commit();
  void rollback();

  // Marks the transaction failed from outside (a mapping found the package
  // unusable); it will roll back.
  void fail(const std::string& reason);

  static constexpr int kBusyTimeoutMs = 5000;

 private:
  sqlite3_stmt* prepare(const std::string& sql);
  bool bind(sqlite3_stmt* statement, const ImportRow& params);

  sqlite3* db_ = nullptr;
  bool open_ = false;  // a transaction is in progress
  std::string failed_;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace wandora
