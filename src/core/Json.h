#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

namespace wandora::json {

// A read-only view into a parsed answer, applying the reading rules every
// service shares: a JSON null is the same as a missing key, numbers that
// arrive as text are read as numbers, and integers are read as 64-bit values
// narrowed to 32 bits. A Value is only valid while its Document lives.
class Value {
 public:
  Value() = default;
  explicit Value(simdjson::dom::element element) : element_(element), valid_(true) {}

  bool isObject() const;
  bool isArray() const;
  bool isString() const;
  bool isNumber() const;
  bool isBool() const;

  // The member `key`; none when missing, JSON null or when this is no object.
  std::optional<Value> get(std::string_view key) const;
  bool has(std::string_view key) const { return get(key).has_value(); }

  std::optional<std::string> string(std::string_view key) const;
  std::optional<std::int32_t> int32(std::string_view key) const;
  std::optional<std::int64_t> int64(std::string_view key) const;
  std::optional<double> number(std::string_view key) const;
  std::optional<bool> boolean(std::string_view key) const;
  // Elements of the array at `key`; empty when missing, null or no array.
  std::vector<Value> array(std::string_view key) const;

  // Conversions of this value itself.
  std::optional<std::string> asString() const;  // texts as they are; numbers and bools as text
  std::optional<std::int64_t> asInt64() const;   // numbers, bools and numeric texts
  std::optional<std::int32_t> asInt32() const;
  std::optional<double> asNumber() const;
  std::optional<bool> asBool() const;  // bools, numbers (non-zero) and texts "true"/"1"
  std::vector<Value> elements() const;
  std::vector<std::pair<std::string, Value>> members() const;
  std::size_t size() const;

  // Minified JSON text of this value.
  std::string toJson() const;

  simdjson::dom::element raw() const { return element_; }
  explicit operator bool() const { return valid_; }

 private:
  simdjson::dom::element element_;
  bool valid_ = false;
};

class Document {
 public:
  // None when the text is not one valid JSON value.
  static std::optional<Document> parse(std::string_view text);

  Value root() const { return Value(root_); }

  Document(Document&&) noexcept = default;
  Document& operator=(Document&&) noexcept = default;

 private:
  Document() = default;
  std::unique_ptr<simdjson::dom::parser> parser_;
  simdjson::dom::element root_;
};

// Narrows a 64-bit integer to 32 bits the way the stored identifiers do
// (keeping the low 32 bits: 4294967297 becomes 1).
inline std::int32_t narrow(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

}  // namespace wandora::json
