#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "store/records/OptionalText.h"

namespace wandora {

// Kinds of persistent fields and the column type each maps to:
// Integer -> "INTEGER" (int32_t), Real -> "REAL" (double),
// Text -> "TEXT" (optional text: no text at all is NULL, empty text stays empty),
// Char -> "TEXT" (a single byte; never bound when writing, never set when reading).
enum class FieldKind { Integer, Real, Text, Char };

// One persistent field of record type R: its name (the column name derives
// from it), its kind and where it lives in the struct.
template <typename R>
struct Field {
  using Member = std::variant<std::int32_t R::*, double R::*, OptionalText R::*, char R::*>;
  std::string_view name;
  FieldKind kind;
  Member member;
};

template <typename R>
constexpr Field<R> field(std::string_view name, std::int32_t R::*m) {
  return {name, FieldKind::Integer, m};
}
template <typename R>
constexpr Field<R> field(std::string_view name, double R::*m) {
  return {name, FieldKind::Real, m};
}
template <typename R>
constexpr Field<R> field(std::string_view name, OptionalText R::*m) {
  return {name, FieldKind::Text, m};
}
template <typename R>
constexpr Field<R> field(std::string_view name, char R::*m) {
  return {name, FieldKind::Char, m};
}

// A field entry named after the member itself, so name and member cannot drift apart.
#define WDR_FIELD(Record, member) ::wandora::field<Record>(#member, &Record::member)

// A record: a plain struct whose persistent fields are listed, in declaration
// order and key first, by a static fields() table, and that names itself for
// warnings.
template <typename R>
concept PersistentRecord = requires {
  { R::fields() } -> std::convertible_to<std::span<const Field<R>>>;
  { R::kClassName } -> std::convertible_to<std::string_view>;
};

}  // namespace wandora
