// The record readers of the gateway's answers (channels, activities, travel
// lines and spots, members, comments): parse, then map the value, its members
// and its elements two levels down, as the services reach into an answer.
#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Json.h"
#include "platform/Log.h"
#include "server/WDRComment.h"
#include "server/WDRMember.h"
#include "store/records/WDRActivity.h"
#include "store/records/WDRChannel.h"
#include "store/records/WDRTravelLine.h"
#include "store/records/WDRTravelSpot.h"

namespace {

void mapAll(const wandora::json::Value& value, int depth) {
  wandora::WDRChannel::dictionaryToChannel(value);
  wandora::WDRActivity::dictionaryToActivity(value);
  wandora::WDRTravelLine::dictionaryToTravelLine(value);
  wandora::WDRTravelSpot::dictionaryToTravelSpot(value);
  wandora::WDRMember::fromJson(value);
  wandora::WDRComment::fromJson(value);
  if (depth == 0) return;
  for (const auto& [key, member] : value.members())
    mapAll(member, depth - 1);
  for (const auto& element : value.elements())
    mapAll(element, depth - 1);
}

}  // namespace

// The readers log what they drop; the logger lives for the whole process on
// purpose (it is never freed), so it is made here, outside leak checking,
// and kept quiet.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __lsan::ScopedDisabler processLifetime;
  platform::closeLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto document = wandora::json::Document::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (document) mapAll(document->root(), 2);
  return 0;
}
