/*
 * Reads a fixed set of keys from many same-shaped JSON objects. read() clears the per-object
 * flags, walks the object's members once and maps each key to a slot through find(), which first
 * tries the key met at the same position in the previous object. The first occurrence of a key
 * wins, and a null marks the key as seen but not present. The accessors convert the stored
 * elements through json::Value.
 */
#include "packages/JsonFields.h"

#include "core/Json.h"

namespace wandora {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Keys are short: compared in line rather than through a library call.
bool sameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

JsonFields::JsonFields(std::initializer_list<std::string_view> keys)
    : keys_(keys),
      values_(keys_.size()),
      present_(keys_.size(), 0),
      seen_(keys_.size(), 0),
      shown_(keys_.size()) {}

std::size_t JsonFields::find(std::string_view key, std::size_t position) {
  // guess_ grows to the longest member list met so far, and a new position starts as unknown.
  if (position >= guess_.size()) guess_.resize(position + 1);
  Guess& guess = guess_[position];
  // With objects listing "id" then "name", the second object's "name" at position 1 matches the
  // stored key and returns its slot without a scan.
  if (guess.known && sameKey(guess.key, key)) return guess.slot;
  std::size_t found = kNone;
  for (std::size_t slot = 0; slot < keys_.size(); ++slot) {
    if (keys_[slot] == key) {
      found = slot;
      break;
    }
  }
  // Misses are stored too, with slot kNone, so a key that is not read is skipped cheaply in the
  // next object.
  guess.known = true;
  guess.key.assign(key);
  guess.slot = found;
  return found;
}

bool JsonFields::read(simdjson::dom::element item) {
  std::fill(present_.begin(), present_.end(), 0);
  std::fill(seen_.begin(), seen_.end(), 0);
  simdjson::dom::object object;
  if (item.get_object().get(object) != simdjson::SUCCESS) return false;
  std::size_t position = 0;
  for (auto member : object) {
    const std::size_t slot = find(member.key, position++);
    // seen_ makes the first occurrence count: a second "id" is skipped even when the first one was
    // null.
    if (slot == kNone || seen_[slot]) continue;
    seen_[slot] = 1;
    if (member.value.type() == simdjson::dom::element_type::NULL_VALUE) continue;
    values_[slot] = member.value;
    present_[slot] = 1;
  }
  return true;
}

std::optional<std::string_view> JsonFields::text(std::size_t slot) {
  if (!present_[slot]) return std::nullopt;
  std::string_view view;
  if (values_[slot].get_string().get(view) == simdjson::SUCCESS) return view;
  // A number or bool is shown as text and kept in shown_[slot], so the returned view outlives this
  // call.
  auto shown = json::Value(values_[slot]).asString();
  if (!shown) return std::nullopt;
  shown_[slot] = std::move(*shown);
  return std::string_view(shown_[slot]);
}

std::optional<std::int32_t> JsonFields::int32(std::size_t slot) const {
  if (!present_[slot]) return std::nullopt;
  return json::Value(values_[slot]).asInt32();
}

std::optional<double> JsonFields::number(std::size_t slot) const {
  if (!present_[slot]) return std::nullopt;
  return json::Value(values_[slot]).asNumber();
}

}  // namespace wandora
