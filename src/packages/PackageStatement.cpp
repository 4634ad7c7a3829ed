/*
 * Binds values straight onto one statement taken from the transaction and runs it. Each binder
 * does nothing when no statement was prepared, and it passes its SQLite result to check(), which
 * dooms the transaction at the first failed bind.
 */
#include "packages/PackageStatement.h"

#include <sqlite3.h>

namespace wandora {

PackageStatement::PackageStatement(PackageTransaction& tx, std::string sql)
    : tx_(tx), sql_(std::move(sql)), statement_(tx_.statement(sql_)) {}

PackageStatement::~PackageStatement() {
  // The texts bound last point into the caller's data, which goes next.
  if (statement_) PackageTransaction::clearBindings(statement_);
}

void PackageStatement::check(int rc, int index) {
  // Only the first failure is reported; later binds still go through check() but add no message.
  if (rc == SQLITE_OK || bindFailed_) return;
  bindFailed_ = true;
  tx_.fail("failed to bind parameter " + std::to_string(index) + ": " +
           sqlite3_errmsg(sqlite3_db_handle(statement_)));
}

PackageStatement& PackageStatement::text(int index, std::optional<std::string_view> value) {
  if (!statement_) return *this;
  if (!value) return null(index);
  // SQLITE_STATIC makes SQLite keep the caller's pointer without copying it, which is why the
  // destructor clears the bindings.
  check(sqlite3_bind_text(statement_, index, value->data(), static_cast<int>(value->size()), SQLITE_STATIC),
        index);
  return *this;
}

PackageStatement& PackageStatement::integer(int index, std::int32_t value) {
  if (statement_) check(sqlite3_bind_int(statement_, index, value), index);
  return *this;
}

PackageStatement& PackageStatement::real(int index, double value) {
  if (statement_) check(sqlite3_bind_double(statement_, index, value), index);
  return *this;
}

PackageStatement& PackageStatement::null(int index) {
  if (statement_) check(sqlite3_bind_null(statement_, index), index);
  return *this;
}

bool PackageStatement::run() {
  if (!statement_) return false;
  // Stepping and failure handling belong to the transaction; a statement that was never prepared
  // returns false here.
  return tx_.run(statement_, sql_, true);
}

}  // namespace wandora
