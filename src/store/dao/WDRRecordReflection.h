#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "store/dao/SqlValue.h"
#include "store/dao/WDRStatement.h"
#include "store/records/WDRRecord.h"

namespace wandora {

// Column type of a field kind.
inline const char* columnType(FieldKind kind) {
  switch (kind) {
    case FieldKind::Integer:
      return "INTEGER";
    case FieldKind::Real:
      return "REAL";
    case FieldKind::Text:
    case FieldKind::Char:
      return "TEXT";
  }
  return "TEXT";
}

template <PersistentRecord R>
std::string className() {
  return R::kClassName;
}

// The persistent field names in order.
template <PersistentRecord R>
std::vector<std::string> propertyNames() {
  std::vector<std::string> names;
  for (const auto& f : R::fields())
    names.emplace_back(f.name);
  if (names.empty()) platform::log().warn("warning:类'{}'中没有属性", R::kClassName);
  return names;
}

// Field name to column type ("INTEGER", "REAL" or "TEXT").
template <PersistentRecord R>
std::map<std::string, std::string> propertyTypes() {
  std::map<std::string, std::string> types;
  for (const auto& f : R::fields())
    types.emplace(f.name, columnType(f.kind));
  return types;
}

// The value of one field prepared for binding. Text that is absent and
// single-byte fields give the null marker (left unbound, so stored as NULL).
// GCC cannot see that a Real field's member pointer only ever names a double
// and, once this is inlined next to a local record, warns about its padding.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <typename R>
SqlValue fieldParam(const R& record, const Field<R>& f) {
  switch (f.kind) {
    case FieldKind::Integer:
      return WDRDaoIntNumber(record.*std::get<std::int32_t R::*>(f.member));
    case FieldKind::Real:
      return WDRDaoDoubleNumber(record.*std::get<double R::*>(f.member));
    case FieldKind::Text: {
      const auto& text = record.*std::get<OptionalText R::*>(f.member);
      if (text) return *text;
      return kSqlNull;
    }
    case FieldKind::Char:
      return kSqlNull;
  }
  return kSqlNull;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Sets one field from a result column: integers read as 64-bit and narrowed,
// a NULL text leaves the field as it was, single-byte fields are never set.
template <typename R>
void readField(R& record, const Field<R>& f, const WDRStatement& statement, int column) {
  switch (f.kind) {
    case FieldKind::Integer:
      record.*std::get<std::int32_t R::*>(f.member) = statement.intColumn(column);
      break;
    case FieldKind::Real:
      record.*std::get<double R::*>(f.member) = statement.doubleColumn(column);
      break;
    case FieldKind::Text:
      if (auto text = statement.textColumn(column))
        record.*std::get<OptionalText R::*>(f.member) = std::move(text);
      break;
    case FieldKind::Char:
      break;
  }
}

// The record's key (its first field) as an integer: an integer field as it
// is, a text field read as a number (0 when absent or not a number).
template <PersistentRecord R>
std::int32_t keyValue(const R& record) {
  const auto& key = R::fields().front();
  switch (key.kind) {
    case FieldKind::Integer:
      return record.*std::get<std::int32_t R::*>(key.member);
    case FieldKind::Text: {
      const auto& text = record.*std::get<OptionalText R::*>(key.member);
      return text ? static_cast<std::int32_t>(std::atoll(text->c_str())) : 0;
    }
    default:
      return 0;
  }
}

// Whether the record carries a key: the database assigns one otherwise.
template <PersistentRecord R>
bool hasKey(const R& record) {
  return keyValue(record) != 0;
}

// Field name to the value prepared for binding; every value is logged.
template <PersistentRecord R>
std::map<std::string, SqlValue> propertyParams(const R& record) {
  std::map<std::string, SqlValue> params;
  for (const auto& f : R::fields()) {
    SqlValue value = fieldParam(record, f);
    platform::log().debug("property:{}  value:{}", f.name, describeParam(value));
    params.emplace(f.name, std::move(value));
  }
  if (params.empty()) {
    platform::log().warn(
        "warning:类'{}'中没有可用的属性，支持的类型为 int, unsigned int, long, unsigned long, long long, "
        "unsigned long long, short, unsigned short, bool, float, double, char, unsigned char, text",
        R::kClassName);
  }
  return params;
}

}  // namespace wandora
