#include "store/dao/WDRStatement.h"

#include <sqlite3.h>

#include <utility>

#include "core/Json.h"
#include "platform/Log.h"
#include "store/dao/WDRThreadConnection.h"

namespace wandora {

WDRStatement::WDRStatement(WDRStatement&& other) noexcept
    : database_(std::exchange(other.database_, nullptr)),
      statement_(std::exchange(other.statement_, nullptr)),
      failed_(other.failed_) {}

WDRStatement& WDRStatement::operator=(WDRStatement&& other) noexcept {
  if (this != &other) {
    close();
    database_ = std::exchange(other.database_, nullptr);
    statement_ = std::exchange(other.statement_, nullptr);
    failed_ = other.failed_;
  }
  return *this;
}

bool WDRStatement::step() {
  if (!statement_) return false;
  int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    failed_ = true;
    platform::log().error("query Error: failed to step the statement.\nError msg:{}",
                          sqlite3_errmsg(database_));
  }
  return false;
}

int WDRStatement::columnCount() const {
  return statement_ ? sqlite3_column_count(statement_) : 0;
}

std::string WDRStatement::columnName(int index) const {
  const char* name = statement_ ? sqlite3_column_name(statement_, index) : nullptr;
  return name ? name : "";
}

bool WDRStatement::isNull(int index) const {
  return !statement_ || sqlite3_column_type(statement_, index) == SQLITE_NULL;
}

std::int32_t WDRStatement::intColumn(int index) const {
  return json::narrow(int64Column(index));
}

std::int64_t WDRStatement::int64Column(int index) const {
  return statement_ ? sqlite3_column_int64(statement_, index) : 0;
}

double WDRStatement::doubleColumn(int index) const {
  return statement_ ? sqlite3_column_double(statement_, index) : 0.0;
}

std::optional<std::string_view> WDRStatement::columnText(int index) const {
  if (!statement_) return std::nullopt;
  // Asking for the text first saves asking for the type of every column:
  // SQLite answers a null pointer for NULL (and, rarely, when it runs out of
  // memory: then the type is not NULL and the text reads as empty).
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
  if (!text) {
    if (sqlite3_column_type(statement_, index) == SQLITE_NULL) return std::nullopt;
    return std::string_view();
  }
  return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
}

std::optional<std::string> WDRStatement::textColumn(int index) const {
  const auto text = columnText(index);
  return text ? std::optional<std::string>(std::in_place, *text) : std::nullopt;
}

OptionalText WDRStatement::recordTextColumn(int index) const {
  const auto text = columnText(index);
  return text ? OptionalText(*text) : OptionalText();
}

void WDRStatement::close() {
  WDRThreadConnection::returnStatement(database_, statement_);
  statement_ = nullptr;
  database_ = nullptr;
}

}  // namespace wandora
