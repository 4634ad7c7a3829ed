/*
 * Runs the statements of one transaction on a borrowed connection. Each distinct SQL text is
 * prepared once in prepared_ and reused by later calls with the same text. The first failure sets
 * failed_, after which execute refuses everything.
 */
#include "store/dao/WDRBatchRunner.h"

#include <sqlite3.h>

#include "platform/Log.h"
#include "store/dao/SqlBinding.h"

namespace wandora {

// Every statement prepared during the batch is finalized here, whatever the outcome.
WDRBatchRunner::~WDRBatchRunner() {
  for (auto& entry : prepared_)
    sqlite3_finalize(entry.second);
}

bool WDRBatchRunner::execute(const std::string& sql, const SqlParams& params) {
  // Once failed, it stays failed: no later statement is stepped, so the transaction cannot partly
  // succeed.
  if (failed_) return false;
  sqlite3_stmt* statement = nullptr;
  for (auto& entry : prepared_) {
    if (entry.first == sql) {
      statement = entry.second;
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
      break;
    }
  }
  if (!statement) {
    if (sqlite3_prepare_v2(database_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
      platform::log().error(
          "batchSQL Error: failed to prepare statement with message:get channels.\nError msg:{}",
          sqlite3_errmsg(database_));
      failed_ = true;
      return false;
    }
    prepared_.emplace_back(sql, statement);
  }
  // The parameters outlive the step, so their values are not copied.
  bindParams(statement, params, false);
  // A statement that returns a row (SQLITE_ROW) also counts as a failure; only SQLITE_DONE
  // succeeds.
  if (sqlite3_step(statement) != SQLITE_DONE) {
    platform::log().error("batchSQL Error: failed to insert into the database with message.\nError msg:{}",
                          sqlite3_errmsg(database_));
    failed_ = true;
    return false;
  }
  // Released now so that nothing keeps pointing into the caller's values.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return true;
}

}  // namespace wandora
