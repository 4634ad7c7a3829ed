#include "server/WDRTravelNoteService.h"

#include "pages/WDRFormatter.h"
#include "server/WDRServiceCall.h"

namespace wandora {

std::string WDRTravelNoteService::addTravelNotes(const WDRMember& member, std::int64_t cityId,
                                                 const std::string& title, const std::string& content) {
  WDRRequestParams params;
  params.add("travelNote.member.id", std::int64_t{member.memberId})
      .add("travelNote.city.id", cityId)
      .add("travelNote.title", std::string_view(title))
      .add("travelNote.content", std::string_view(content));
  auto document = WDRServiceCall::postForObject(endpoints::kTravelNoteAdd, params);
  if (!document) return kFailed;
  switch (document->root().int32("result").value_or(0)) {
    case 1:
      return kAdded;
    case 2:
      return kTitleTaken;
    default:
      return kFailed;
  }
}

std::vector<WDRPersonTravel> WDRTravelNoteService::getTravelNotesByMember(const WDRMember& member) {
  std::vector<WDRPersonTravel> notes;
  WDRRequestParams params;
  params.add("memberId", std::int64_t{member.memberId});
  auto document = WDRServiceCall::postForObject(endpoints::kTravelNoteByMember, params);
  if (!document) return notes;
  for (const auto& item : document->root().array("travelNotes")) {
    if (!item.isObject()) continue;
    notes.push_back(
        {WDRFormatter::stringFixed(item.string("title")), WDRFormatter::stringFixed(item.string("content"))});
  }
  return notes;
}

}  // namespace wandora
