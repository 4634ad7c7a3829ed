#include "screens/member/FavouritesServices.h"

#include "screens/common/ScreenNames.h"
#include "server/WDRChannelService.h"
#include "server/WDRHotspotService.h"
#include "server/WDRHouseContentService.h"
#include "server/WDRNoteService.h"
#include "server/WDRTravelLineService.h"
#include "server/WDRTravelSpotService.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRCityDao.h"
#include "store/dao/WDRHouseDao.h"

namespace wandora {
namespace {

constexpr std::int32_t kCityIntroduction = 3;
constexpr std::int32_t kNote = 4;
constexpr std::int32_t kHotspot = 5;
constexpr std::int32_t kTravelSpot = 6;
constexpr std::int32_t kTravelLine = 7;

FavouriteTarget open(const char* screen, std::int32_t recordId) {
  FavouriteTarget target;
  target.outcome = FavouriteTarget::Outcome::Open;
  target.screen = screen;
  target.recordId = recordId;
  return target;
}

FavouriteTarget missing(bool homePage) {
  FavouriteTarget target;
  target.outcome = homePage ? FavouriteTarget::Outcome::Missing : FavouriteTarget::Outcome::Nothing;
  return target;
}

std::vector<WDRChannel> channelsOf(const std::optional<std::vector<WDRHouse>>& houses) {
  std::vector<WDRChannel> channels;
  if (!houses) return channels;
  WDRChannelDao dao;
  WDRCityDao cities;
  for (const auto& house : *houses) {
    auto found = dao.selectExisitedChannelWithChannelId(house.channelId, 1, 1);
    if (!found || found->empty()) continue;
    auto channel = found->front();
    if (!channel.cityName || channel.cityName->empty()) {
      if (auto city = cities.getCity(channel.cityId)) channel.cityName = city->cityName;
    }
    channels.push_back(std::move(channel));
  }
  return channels;
}

}  // namespace

FavouritesServices FavouritesServices::defaults() {
  FavouritesServices s;
  s.syncHouseContentList = [](std::int32_t memberId) {
    return WDRHouseContentService::syncHouseContentList(memberId);
  };
  s.favouriteChannels = [](std::int32_t memberId) {
    WDRHouseDao houses;
    return channelsOf(memberId == 0 ? houses.searchHousesWithNoLogin()
                                    : houses.searchHousesWithLoginedMemberId(memberId));
  };
  s.toggleFavourite = [](std::int32_t channelId) { return WDRHouseContentService::putInHouse(channelId); };
  s.recommendedChannels = [](std::int32_t cityId) {
    return WDRChannelService::requestCommentChannelListByCityId(cityId);
  };
  s.resolve = [](const WDRChannel& channel, bool homePage) -> FavouriteTarget {
    const std::int32_t id = channel.objId;
    switch (channel.type) {
      case kCityIntroduction:
        return open(screens::kCityIntro, channel.channelId);
      case kNote: {
        auto note = WDRNoteService::getNoteById(id);
        if (!note || note->noteId == 0) return missing(homePage);
        const char* screen = nullptr;
        if (note->isMoreImg == 1 || (note->isMoreImg == 0 && note->imgCount == 0))
          screen = screens::kNoteMoreImg;
        if (note->isMoreImg == 0 && note->imgCount > 0) screen = screens::kScenicSpotsInfo;
        if (!screen) return {};
        auto target = open(screen, id);
        target.note = std::move(note);
        target.note->channelId = channel.channelId;
        return target;
      }
      case kHotspot: {
        auto hotspot =
            homePage ? WDRHotspotService::getChanenlHotspotById(id) : WDRHotspotService::getHotspotById(id);
        if (!hotspot || hotspot->isDownload != 1) {
          FavouriteTarget target;
          target.outcome = FavouriteTarget::Outcome::NotDownloaded;
          target.recordId = id;
          return target;
        }
        auto target = open(screens::kHotspotsInfo, id);
        target.hotspot = std::move(hotspot);
        return target;
      }
      case kTravelSpot: {
        auto spot = WDRTravelSpotService::requestTravelSpotByTravelSpotId(id);
        if (!spot || spot->travelSpotId == 0) return missing(homePage);
        return open(screens::kTravelSpotInfo, id);
      }
      case kTravelLine: {
        auto line = WDRTravelLineService::requestTravelLineByTravelLineId(id);
        if (!line || line->travelLineId == 0) return missing(homePage);
        return open(screens::kTravelLineInfo, id);
      }
      default:
        return {};
    }
  };
  return s;
}

}  // namespace wandora
