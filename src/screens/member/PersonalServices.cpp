/*
 * Wires each PersonalServices call to the app cache, the comment, travel-note and suggestion
 * services and the stored cities, so a screen can be handed other functions in their place.
 */
#include "screens/member/PersonalServices.h"

#include "server/WDRAppCache.h"
#include "server/WDRCommentService.h"
#include "server/WDRSuggestService.h"
#include "server/WDRTravelNoteService.h"
#include "store/dao/WDRCityDao.h"

namespace wandora {

PersonalServices PersonalServices::defaults() {
  PersonalServices s;
  // No member is answered unless the cache says someone is logged in and also holds a member; the
  // member is returned by value.
  s.currentMember = []() -> std::optional<WDRMember> {
    if (!WDRAppCache::getIsLogin()) return std::nullopt;
    auto member = WDRAppCache::getCurrentMember();
    if (!member) return std::nullopt;
    return *member;
  };
  s.memberComments = [](const WDRMember& member) { return WDRCommentService::getMemberComments(member); };
  s.deleteComment = [](const WDRComment& comment) { return WDRCommentService::delComment(comment); };
  s.personalNotes = [] {
    // A missing cached list becomes an empty one, so callers see no guides rather than an absent
    // list.
    return WDRAppCache::getPersonalNoteList().value_or(std::vector<WDRPersonalNote>{});
  };
  s.travelNotes = [](const WDRMember& member) {
    return WDRTravelNoteService::getTravelNotesByMember(member);
  };
  s.addTravelNote = [](const WDRMember& member, std::int64_t cityId, const std::string& title,
                       const std::string& content) {
    return WDRTravelNoteService::addTravelNotes(member, cityId, title, content);
  };
  s.cityName = [](std::int32_t cityId) -> std::optional<std::string> {
    // A city that is not stored and a stored city without a name both give no name.
    if (auto city = WDRCityDao().getCity(cityId); city && city->cityName) return *city->cityName;
    return std::nullopt;
  };
  s.suggest = [](const std::string& text, const std::optional<std::string>& email) {
    return WDRSuggestService::suggestSubmit(text, email);
  };
  return s;
}

}  // namespace wandora
