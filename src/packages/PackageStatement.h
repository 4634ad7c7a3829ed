#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "packages/PackageTransaction.h"

namespace wandora {

// One write statement of a PackageTransaction, run once per row with values
// bound straight from where they are (a parsed document, a local), without
// building a row of parameters first. Texts are bound without a copy: they
// must stay valid until run() returns. Every placeholder is bound before each
// run (the bindings of one run are bound over by the next, not cleared in
// between); they are dropped when the statement object goes.
class PackageStatement {
 public:
  PackageStatement(PackageTransaction& tx, std::string sql);
  ~PackageStatement();
  PackageStatement(const PackageStatement&) = delete;
  PackageStatement& operator=(const PackageStatement&) = delete;

  PackageStatement& text(int index, std::optional<std::string_view> value);
  PackageStatement& integer(int index, std::int32_t value);
  PackageStatement& real(int index, double value);
  PackageStatement& null(int index);

  // Runs the statement with the values bound; false (the transaction is
  // doomed and later runs do nothing) when a binding or the step failed.
  bool run();

 private:
  void check(int rc, int index);

  PackageTransaction& tx_;
  std::string sql_;
  sqlite3_stmt* statement_ = nullptr;
  bool bindFailed_ = false;
};

}  // namespace wandora
