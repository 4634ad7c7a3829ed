#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

namespace wandora {

// Reads a fixed set of members out of many JSON objects of the same shape
// (the items of a package file) in one pass over each object's members,
// instead of one search per key. The reading rules are those of json::Value:
// a missing member and a JSON null are the same, numbers given as text are
// read as numbers, texts are numbers or bools shown as text, and when a key
// occurs twice the first one counts.
//
// Texts are handed out as views into the parsed document (valid while it
// lives) or, for a number shown as text, into a buffer of this reader (valid
// until the next read()), so nothing is copied for the common case.
class JsonFields {
 public:
  explicit JsonFields(std::initializer_list<std::string_view> keys);

  // Takes in the members of item; false (nothing present) when it is no object.
  bool read(simdjson::dom::element item);

  // The value of slot (its index in the key list); none when it is missing
  // or null.
  std::optional<std::string_view> text(std::size_t slot);
  std::optional<std::int32_t> int32(std::size_t slot) const;
  std::optional<double> number(std::size_t slot) const;
  std::int32_t int32Or(std::size_t slot, std::int32_t fallback = 0) const {
    return int32(slot).value_or(fallback);
  }
  double numberOr(std::size_t slot) const { return number(slot).value_or(0.0); }

 private:
  std::size_t find(std::string_view key, std::size_t position);

  std::vector<std::string_view> keys_;
  std::vector<simdjson::dom::element> values_;
  std::vector<char> present_;  // the value is there and not null
  std::vector<char> seen_;     // the key occurred (null or not) in this object
  // Objects of one file list their members in the same order: the key seen
  // last time at each position, with the slot it matched (or none, for a key
  // that is not read), is tried first.
  struct Guess {
    bool known = false;
    std::string key;
    std::size_t slot = 0;
  };
  std::vector<Guess> guess_;
  std::vector<std::string> shown_;  // numbers and bools shown as text
};

}  // namespace wandora
