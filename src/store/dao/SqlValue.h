#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace wandora {

// An integer parameter, bound as a 32-bit integer.
struct WDRDaoIntNumber {
  std::int32_t value = 0;
  explicit WDRDaoIntNumber(std::int64_t v = 0) : value(static_cast<std::int32_t>(v)) {}
};

// A real parameter, bound as a double.
struct WDRDaoDoubleNumber {
  double value = 0.0;
  explicit WDRDaoDoubleNumber(double v = 0.0) : value(v) {}
};

using SqlBlob = std::vector<std::uint8_t>;

// One statement parameter: the null marker (std::monostate, left unbound so
// the placeholder is SQL NULL), UTF-8 text, an integer, a double or a blob.
using SqlValue = std::variant<std::monostate, std::string, WDRDaoIntNumber, WDRDaoDoubleNumber, SqlBlob>;

// Parameters bound to the placeholders "?" from position 1.
using SqlParams = std::vector<SqlValue>;

inline constexpr std::monostate kSqlNull{};

// A parameter as it appears in log lines: integers "%d", doubles "%f", text as
// it is, "<null>" for the null marker, "<N bytes>" for a blob.
std::string describeParam(const SqlValue& value);
// All parameters, each followed by ",".
std::string describeParams(const SqlParams& params);

}  // namespace wandora
