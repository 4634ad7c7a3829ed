#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/records/OptionalText.h"

struct sqlite3;
struct sqlite3_stmt;

namespace wandora {

// A prepared statement on the thread's connection, as handed out by
// WDRBaseDao::query(): the caller steps it and reads columns by position.
// close() or the destructor hands the statement back for reuse (the
// connection stays open). A statement that failed to prepare yields no rows.
class WDRStatement {
 public:
  WDRStatement() = default;
  WDRStatement(sqlite3* database, sqlite3_stmt* statement) : database_(database), statement_(statement) {}
  ~WDRStatement() { close(); }
  WDRStatement(WDRStatement&& other) noexcept;
  WDRStatement& operator=(WDRStatement&& other) noexcept;
  WDRStatement(const WDRStatement&) = delete;
  WDRStatement& operator=(const WDRStatement&) = delete;

  bool prepared() const { return statement_ != nullptr; }
  // Advances to the next row; false when done or on failure (logged).
  bool step();
  // True when the last step() ended in a failure rather than the end of rows.
  bool failed() const { return failed_; }

  int columnCount() const;
  std::string columnName(int index) const;
  bool isNull(int index) const;
  // Integers are read as 64-bit values and narrowed to 32 bits.
  std::int32_t intColumn(int index) const;
  std::int64_t int64Column(int index) const;
  double doubleColumn(int index) const;
  // The column's UTF-8 text; none for NULL.
  std::optional<std::string> textColumn(int index) const;
  // The same, made straight into a record's text (no string built and moved).
  OptionalText recordTextColumn(int index) const;

  void close();

 private:
  // The column's bytes as SQLite holds them (valid until the next step).
  std::optional<std::string_view> columnText(int index) const;

  sqlite3* database_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  bool failed_ = false;
};

}  // namespace wandora
