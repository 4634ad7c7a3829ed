#pragma once

#include <string>
#include <utility>
#include <vector>

#include "store/dao/SqlValue.h"
#include "store/dao/WDRBatchSQL.h"

struct sqlite3;
struct sqlite3_stmt;

namespace wandora {

// Runs the statements of one transaction opened by WDRBaseDao::transaction().
// Statements with the same text are prepared once and reused. After the first
// failure every further statement is refused, so the transaction rolls back.
class WDRBatchRunner {
 public:
  WDRBatchRunner(const WDRBatchRunner&) = delete;
  WDRBatchRunner& operator=(const WDRBatchRunner&) = delete;

  // Prepares (or reuses), binds and steps one statement; false (logged) on failure.
  bool execute(const std::string& sql, const SqlParams& params);
  bool execute(const WDRBatchSQL& item) { return execute(item.sql, item.params); }
  bool failed() const { return failed_; }

 private:
  friend class WDRBaseDao;
  explicit WDRBatchRunner(sqlite3* database) : database_(database) {}
  ~WDRBatchRunner();

  sqlite3* database_;
  std::vector<std::pair<std::string, sqlite3_stmt*>> prepared_;
  bool failed_ = false;
};

}  // namespace wandora
