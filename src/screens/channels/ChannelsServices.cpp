#include "screens/channels/ChannelsServices.h"

#include "core/WDRImageCache.h"
#include "screens/common/CommentaryDownload.h"
#include "server/WDRAddContentService.h"
#include "server/WDRAppCache.h"
#include "server/WDRChannelService.h"
#include "server/WDRColContentService.h"
#include "server/WDRCommentService.h"
#include "server/WDRHotspotService.h"
#include "server/WDRNoteService.h"
#include "server/WDRTravelLineService.h"
#include "server/WDRTravelSpotService.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRHotspotDao.h"

namespace wandora {

ChannelsServices ChannelsServices::defaults() {
  ChannelsServices s;
  s.requestChannelList = [](std::int32_t cityId, std::int32_t parentId) {
    WDRChannelService::requestChannelList(cityId, parentId);
  };
  s.requestChannelListByMoods = [](std::int32_t parentId) {
    return WDRChannelService::requestChannelListByMoodsWithParentId(parentId);
  };
  s.requestChannelListByScore = [](std::int32_t parentId) {
    return WDRChannelService::requestChannelListByScoreWithParentId(parentId);
  };
  s.requestChannelListByCityId = [](std::int32_t cityId, const std::string& keyword) {
    return WDRChannelService::requestChannelListByCityId(cityId, keyword);
  };
  s.getChanenlHotspotById = [](std::int32_t id) { return WDRHotspotService::getChanenlHotspotById(id); };
  s.getNoteById = [](std::int32_t id) { return WDRNoteService::getNoteById(id); };
  s.travelSpotExists = [](std::int32_t id) {
    return WDRTravelSpotService::requestTravelSpotByTravelSpotId(id).has_value();
  };
  s.travelLineExists = [](std::int32_t id) {
    return WDRTravelLineService::requestTravelLineByTravelLineId(id).has_value();
  };
  s.getHotspotById = [](std::int32_t id) { return WDRHotspotService::getHotspotById(id); };
  s.sessionHotspots = [] { return WDRAppCache::getHotspots(); };
  s.searchHotspots = [](std::int32_t cityId, const std::vector<std::string>& types,
                        const std::optional<std::string>& keywords) {
    return WDRHotspotDao().searchHotspotsByCityId(cityId, types, keywords);
  };
  s.furtherHotspots = [](std::int32_t cityId, const std::vector<std::string>& types,
                         const std::optional<std::string>& keywords) {
    return WDRHotspotDao().searchFurtherHotspotsByCityId(cityId, types, keywords);
  };
  s.getCMList = [](int page, int commentType, std::int64_t targetId, int memberId) {
    return WDRCommentService::getCMList(page, commentType, targetId, memberId);
  };
  s.addComment = [](const WDRComment& comment) { return WDRCommentService::addComment(comment); };
  s.addAddContent = [](const WDRAddContent& supplement) {
    return WDRAddContentService::addAddContent(supplement);
  };
  s.fetchMemberPicture = [](const std::string& path) { WDRImageCache::imageWithURL(path, std::nullopt); };
  s.isInHouse = [](std::int32_t channelId) { return WDRHouseContentService::isInHouse(channelId); };
  s.putInHouse = [](std::int32_t channelId) { return WDRHouseContentService::putInHouse(channelId); };
  s.downloadFile = [](const std::string& url, const std::string& file, std::function<void(double)> progress) {
    return downloadCommentary(url, file, progress);
  };
  // Only a commentary's record carries a listening time; other views send
  // an empty one.
  s.recordContentView = [](int type, std::int32_t objId) {
    WDRColContentService::synColContentWithType(type, objId, std::string());
  };
  s.children = [](std::int32_t parentId, std::int32_t cityId) {
    return WDRChannelDao().searchChannelsByParentId(parentId, 1, cityId, 1);
  };
  s.matchingChildren = [](std::int32_t parentId, std::int32_t cityId, const std::vector<std::string>& tags,
                          const std::optional<std::string>& searchText) {
    return WDRChannelDao().searchChannelsByParentId(parentId, cityId, tags, 1, 1, searchText);
  };
  s.furtherChildren = [](std::int32_t parentId, std::int32_t cityId, const std::vector<std::string>& tags,
                         const std::string& searchText) {
    return WDRChannelDao().searchFurtherChannels(parentId, cityId, tags, 1, 1, searchText);
  };
  s.furtherChannels = [](std::int32_t cityId, const std::string& keyword) {
    return WDRChannelDao().searchFurtherChannels(std::nullopt, cityId, {}, 1, 1, keyword);
  };
  return s;
}

}  // namespace wandora
