/*
 * Wraps one SQLite connection so that statements take JSON values as bound parameters and give
 * back rows as JSON objects keyed by column name. Every public method takes the same recursive
 * mutex, which lets transaction() call exec(), and lets its callback run more statements on the
 * same thread without deadlocking. Statements are prepared on each call and finalized by a small
 * RAII holder on every exit, including when an error is thrown.
 */
#include "JsonSqlite.h"

#include <sqlite3.h>

#include <stdexcept>

namespace guide {
namespace {

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  // sqlite3_finalize accepts a null statement, so a failed prepare needs no special case.
  ~Statement() { sqlite3_finalize(stmt); }
};

// Booleans become 0 or 1, integers become 64-bit integers, other numbers become doubles and
// strings become text. Arrays and objects are bound as their JSON text, so [1,2] becomes the text
// "[1,2]". SQLITE_TRANSIENT makes SQLite copy the text, which the temporary dump needs.
void bind(sqlite3_stmt* stmt, int index, const JsonSqlite::Value& value) {
  if (value.is_null()) {
    sqlite3_bind_null(stmt, index);
  } else if (value.is_boolean()) {
    sqlite3_bind_int(stmt, index, value.get<bool>() ? 1 : 0);
  } else if (value.is_number_integer()) {
    sqlite3_bind_int64(stmt, index, value.get<long long>());
  } else if (value.is_number()) {
    sqlite3_bind_double(stmt, index, value.get<double>());
  } else if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  } else {
    auto text = value.dump();
    sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
}

}  // namespace

JsonSqlite::JsonSqlite(const std::filesystem::path& file, const char* schema) {
  // sqlite3_open can hand back a handle even when it fails, so the handle is closed before
  // throwing.
  if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + file.string());
  }
  // A lock held by another connection is waited on for up to 5 s before a statement fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  exec("PRAGMA journal_mode=WAL");
  exec(schema);
}

JsonSqlite::~JsonSqlite() {
  sqlite3_close(db_);
}

void JsonSqlite::exec(const char* sql) {
  std::lock_guard lock(mutex_);
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error != nullptr ? error : "unknown";
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

std::vector<JsonSqlite::Row> JsonSqlite::query(const std::string& sql, const std::vector<Value>& params) {
  std::lock_guard lock(mutex_);
  Statement s;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
  // SQLite numbers parameters from 1, so params[0] binds to the first "?".
  for (std::size_t i = 0; i < params.size(); ++i)
    bind(s.stmt, static_cast<int>(i + 1), params[i]);
  std::vector<Row> rows;
  int rc;
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    Row row = Row::object();
    for (int c = 0; c < sqlite3_column_count(s.stmt); ++c) {
      const char* name = sqlite3_column_name(s.stmt, c);
      // Text and blob columns both take the default branch and become strings. For example,
      // "SELECT id, name" gives {"id":3,"name":"x"}.
      switch (sqlite3_column_type(s.stmt, c)) {
        case SQLITE_INTEGER:
          row[name] = sqlite3_column_int64(s.stmt, c);
          break;
        case SQLITE_FLOAT:
          row[name] = sqlite3_column_double(s.stmt, c);
          break;
        case SQLITE_NULL:
          row[name] = nullptr;
          break;
        default:
          row[name] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, c)),
                                  static_cast<std::size_t>(sqlite3_column_bytes(s.stmt, c)));
      }
    }
    rows.push_back(std::move(row));
  }
  // A step that stops on an error, rather than running out of rows, throws, and the rows already
  // read are discarded.
  if (rc != SQLITE_DONE) throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
  return rows;
}

long long JsonSqlite::run(const std::string& sql, const std::vector<Value>& params) {
  std::lock_guard lock(mutex_);
  Statement s;
  // Unlike query(), this returns failures as -1 instead of throwing.
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) return -1;
  for (std::size_t i = 0; i < params.size(); ++i)
    bind(s.stmt, static_cast<int>(i + 1), params[i]);
  if (sqlite3_step(s.stmt) != SQLITE_DONE) return -1;
  // For a statement that inserts nothing, this is the rowid of the connection's most recent
  // earlier insert, not -1.
  return sqlite3_last_insert_rowid(db_);
}

void JsonSqlite::transaction(const std::function<void()>& fn) {
  std::lock_guard lock(mutex_);
  // IMMEDIATE takes the write lock at the start, so a conflicting writer is met here, within the
  // busy time-out, rather than partway through fn.
  exec("BEGIN IMMEDIATE");
  try {
    fn();
  } catch (...) {
    // The rollback runs and then the original exception is rethrown. A failing COMMIT throws from
    // exec like any other statement.
    exec("ROLLBACK");
    throw;
  }
  exec("COMMIT");
}

long long JsonSqlite::insertBlob(const char* sql, const std::string& bytes) {
  std::lock_guard lock(mutex_);
  Statement s;
  if (sqlite3_prepare_v2(db_, sql, -1, &s.stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db_));
  sqlite3_bind_blob(s.stmt, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s.stmt) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
  return sqlite3_last_insert_rowid(db_);
}

std::vector<std::string> JsonSqlite::blobs(const char* sql) {
  std::lock_guard lock(mutex_);
  Statement s;
  if (sqlite3_prepare_v2(db_, sql, -1, &s.stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db_));
  std::vector<std::string> out;
  int rc;
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    auto bytes = static_cast<const char*>(sqlite3_column_blob(s.stmt, 0));
    // An empty or NULL blob gives a null pointer, which becomes an empty string here.
    out.emplace_back(bytes != nullptr ? bytes : "",
                     static_cast<std::size_t>(sqlite3_column_bytes(s.stmt, 0)));
  }
  if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
  return out;
}

}  // namespace guide
