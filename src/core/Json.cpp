/*
 * Wraps simdjson's DOM with lenient typed readers. Document owns the parser, whose memory holds
 * every element. Value is a possibly invalid handle on one element. Keyed accessors go through
 * get, which treats a JSON null like a missing key, then apply the matching as* conversion, so
 * text, numbers and bools convert into one another by fixed rules.
 */
#include "core/Json.h"

#include <limits>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace wandora::json {

using simdjson::dom::element_type;

bool Value::isObject() const {
  return valid_ && element_.type() == element_type::OBJECT;
}
bool Value::isArray() const {
  return valid_ && element_.type() == element_type::ARRAY;
}
bool Value::isString() const {
  return valid_ && element_.type() == element_type::STRING;
}
bool Value::isBool() const {
  return valid_ && element_.type() == element_type::BOOL;
}
bool Value::isNumber() const {
  if (!valid_) return false;
  auto type = element_.type();
  return type == element_type::INT64 || type == element_type::UINT64 || type == element_type::DOUBLE;
}

std::optional<Value> Value::get(std::string_view key) const {
  if (!isObject()) return std::nullopt;
  simdjson::dom::element child;
  if (element_.get_object().at_key(key).get(child) != simdjson::SUCCESS) return std::nullopt;
  // A JSON null gives none here, so every keyed reader treats it exactly like a missing key.
  if (child.type() == element_type::NULL_VALUE) return std::nullopt;
  return Value(child);
}

std::optional<std::string> Value::string(std::string_view key) const {
  auto child = get(key);
  return child ? child->asString() : std::nullopt;
}

std::optional<std::int32_t> Value::int32(std::string_view key) const {
  auto child = get(key);
  return child ? child->asInt32() : std::nullopt;
}

std::optional<std::int64_t> Value::int64(std::string_view key) const {
  auto child = get(key);
  return child ? child->asInt64() : std::nullopt;
}

std::optional<double> Value::number(std::string_view key) const {
  auto child = get(key);
  return child ? child->asNumber() : std::nullopt;
}

std::optional<bool> Value::boolean(std::string_view key) const {
  auto child = get(key);
  return child ? child->asBool() : std::nullopt;
}

std::vector<Value> Value::array(std::string_view key) const {
  auto child = get(key);
  // A present value that is not an array also gives an empty vector, since elements checks
  // isArray.
  return child ? child->elements() : std::vector<Value>{};
}

std::optional<std::string> Value::asString() const {
  if (!valid_) return std::nullopt;
  switch (element_.type()) {
    case element_type::STRING:
      return std::string(element_.get_string().value());
    case element_type::INT64:
      return std::to_string(element_.get_int64().value());
    case element_type::UINT64:
      return std::to_string(element_.get_uint64().value());
    case element_type::DOUBLE: {
      // Shortest text that reads back as the same number.
      char buffer[64];
      auto result = std::to_chars(buffer, buffer + sizeof buffer, element_.get_double().value());
      return std::string(buffer, result.ptr);
    }
    case element_type::BOOL:
      // Bools become "1" or "0", not "true" or "false".
      return std::string(element_.get_bool().value() ? "1" : "0");
    default:
      return std::nullopt;
  }
}

std::optional<std::int64_t> Value::asInt64() const {
  if (!valid_) return std::nullopt;
  switch (element_.type()) {
    case element_type::INT64:
      // Integers come back unchanged; UINT64 goes through a plain static_cast.
      return element_.get_int64().value();
    case element_type::UINT64:
      return static_cast<std::int64_t>(element_.get_uint64().value());
    case element_type::DOUBLE: {
      double value = element_.get_double().value();
      if (!std::isfinite(value)) return std::nullopt;
      // Outside the 64-bit range the conversion is undefined: saturate.
      if (value >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
      if (value <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
      // Within range the cast truncates toward zero: 2.9 gives 2, and -2.9 gives -2. The 9.2e18
      // bounds lie just inside 2^63 (about 9.223e18).
      return static_cast<std::int64_t>(value);
    }
    case element_type::BOOL:
      return element_.get_bool().value() ? 1 : 0;
    case element_type::STRING: {
      // Like a number read from text: leading blanks skipped, the numeric
      // prefix taken, anything else is zero.
      std::string text(element_.get_string().value());
      const char* begin = text.c_str();
      char* end = nullptr;
      long long integer = std::strtoll(begin, &end, 10);
      // A text with no leading digits, such as "abc", reads as 0.
      if (end == begin) return 0;
      // When the integer prefix stops at a decimal point or exponent, the whole text is read as a
      // double instead. For example, "3.7" gives 3 and "1e3" gives 1000. If that double is out of
      // range, the integer prefix is returned.
      if (*end == '.' || *end == 'e' || *end == 'E') {
        double value = std::strtod(begin, nullptr);
        if (std::isfinite(value) && std::fabs(value) < 9.2e18) return static_cast<std::int64_t>(value);
      }
      return integer;
    }
    default:
      return std::nullopt;
  }
}

std::optional<std::int32_t> Value::asInt32() const {
  auto value = asInt64();
  if (!value) return std::nullopt;
  // Narrowed by keeping the low 32 bits, so 2147483648 becomes -2147483648.
  return narrow(*value);
}

std::optional<double> Value::asNumber() const {
  if (!valid_) return std::nullopt;
  switch (element_.type()) {
    case element_type::INT64:
      return static_cast<double>(element_.get_int64().value());
    case element_type::UINT64:
      return static_cast<double>(element_.get_uint64().value());
    case element_type::DOUBLE:
      return element_.get_double().value();
    case element_type::BOOL:
      return element_.get_bool().value() ? 1.0 : 0.0;
    case element_type::STRING: {
      std::string text(element_.get_string().value());
      // A non-numeric text reads as 0.0, since strtod returns 0 when it finds no number.
      return std::strtod(text.c_str(), nullptr);
    }
    default:
      return std::nullopt;
  }
}

std::optional<bool> Value::asBool() const {
  if (!valid_) return std::nullopt;
  switch (element_.type()) {
    case element_type::BOOL:
      return element_.get_bool().value();
    case element_type::STRING: {
      std::string_view text = element_.get_string().value();
      // Besides the four spellings, any text whose integer prefix is non-zero counts as true. For
      // example, "2" is true, while "no" and "0.5" are false.
      return text == "true" || text == "TRUE" || text == "YES" || text == "yes" ||
             std::strtol(std::string(text).c_str(), nullptr, 10) != 0;
    }
    default: {
      // Numbers are true when non-zero. Null, arrays and objects get none from asNumber, so none
      // here as well.
      auto number = asNumber();
      if (!number) return std::nullopt;
      return *number != 0.0;
    }
  }
}

std::vector<Value> Value::elements() const {
  std::vector<Value> result;
  if (!isArray()) return result;
  for (auto child : element_.get_array())
    result.emplace_back(child);
  return result;
}

std::vector<std::pair<std::string, Value>> Value::members() const {
  std::vector<std::pair<std::string, Value>> result;
  if (!isObject()) return result;
  for (auto field : element_.get_object())
    result.emplace_back(std::string(field.key), Value(field.value));
  return result;
}

std::size_t Value::size() const {
  if (isArray()) return element_.get_array().size();
  if (isObject()) return element_.get_object().size();
  // Scalars and invalid values report 0.
  return 0;
}

std::string Value::toJson() const {
  // An invalid Value prints as "null", the same text a JSON null gives.
  if (!valid_) return "null";
  return simdjson::minify(element_);
}

std::optional<Document> Document::parse(std::string_view text) {
  Document document;
  // The parser sits behind a unique_ptr so a moved Document keeps its elements valid, because
  // root_ and every Value point into the parser's memory.
  document.parser_ = std::make_unique<simdjson::dom::parser>();
  simdjson::dom::element root;
  // simdjson needs padding past the end; parse() with a string_view copies.
  if (document.parser_->parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS)
    return std::nullopt;
  document.root_ = root;
  return document;
}

}  // namespace wandora::json
