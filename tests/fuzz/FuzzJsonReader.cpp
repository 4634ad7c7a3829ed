// The JSON reader the record readers are built on: parse, then read every
// value the ways the records read them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Json.h"

namespace {

void walk(const wandora::json::Value& value, int depth) {
  if (depth > 64) return;
  value.asString();
  value.asInt64();
  value.asInt32();
  value.asNumber();
  value.asBool();
  value.toJson();
  for (const auto& [key, member] : value.members()) {
    value.string(key);
    value.int32(key);
    value.number(key);
    value.array(key);
    walk(member, depth + 1);
  }
  for (const auto& element : value.elements())
    walk(element, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto document = wandora::json::Document::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (document) walk(document->root(), 0);
  return 0;
}
