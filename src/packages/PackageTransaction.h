#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
  // Texts are bound without a copy: params must live until it returns.
  bool execute(std::string_view sql, const ImportRow& params = {});

  // The prepared statement for sql, kept for reuse by its text, for writers
  // that bind their values themselves (PackageStatement); null when the
  // transaction has failed or the statement cannot be prepared.
  sqlite3_stmt* statement(std::string_view sql);
  // Steps a statement from statement() whose values are bound, then resets it
  // and drops its bindings (or, with keepBindings, leaves them for the caller
  // to bind over or clear); false (the transaction is doomed, the bindings
  // dropped) when it fails.
  bool run(sqlite3_stmt* statement, std::string_view sql, bool keepBindings = false);
  static void clearBindings(sqlite3_stmt* statement);

  // Rows of a query, every column as text, integer, double or NULL.
  std::vector<ImportRow> query(std::string_view sql, const ImportRow& params = {});

  // Switches this connection's triggers off or on (the schema is left as it
  // is, so other connections keep theirs); false when it fails.
  bool enableTriggers(bool on);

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
  // Statements are looked up by their text without building a string.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  sqlite3_stmt* prepare(std::string_view sql);
  bool bind(sqlite3_stmt* statement, const ImportRow& params);
  // Resets a statement and drops its bindings, which point into the caller's
  // parameters.
  static void release(sqlite3_stmt* statement);

  sqlite3* db_ = nullptr;
  bool open_ = false;  // a transaction is in progress
  std::string failed_;
  std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> cache_;
};

}  // namespace wandora
