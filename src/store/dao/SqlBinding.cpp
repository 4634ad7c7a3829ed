#include "store/dao/SqlBinding.h"

#include <sqlite3.h>

namespace wandora {

void bindParams(sqlite3_stmt* statement, const SqlParams& params, bool copyValues) {
  auto destructor = copyValues ? SQLITE_TRANSIENT : SQLITE_STATIC;
  int index = 1;
  for (const auto& value : params) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), destructor);
    } else if (const auto* integer = std::get_if<WDRDaoIntNumber>(&value)) {
      sqlite3_bind_int(statement, index, integer->value);
    } else if (const auto* real = std::get_if<WDRDaoDoubleNumber>(&value)) {
      sqlite3_bind_double(statement, index, real->value);
    } else if (const auto* blob = std::get_if<SqlBlob>(&value)) {
      sqlite3_bind_blob(statement, index, blob->data(), static_cast<int>(blob->size()), destructor);
    }
    ++index;
  }
}

}  // namespace wandora
