#include "server/WDRChannelService.h"

#include "platform/Log.h"
#include "server/WDRAppCache.h"
#include "server/WDRServiceSupport.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRUpdateConnectDao.h"

namespace wandora {
namespace ep = endpoints;

namespace {

std::vector<WDRChannel> channelsOf(const std::optional<json::Document>& doc) {
  std::vector<WDRChannel> channels;
  if (!doc) return channels;
  auto root = doc->root().get("root");
  if (!root) return channels;
  for (const auto& item : root->array("list")) {
    if (auto channel = WDRChannel::dictionaryToChannel(item)) channels.push_back(std::move(*channel));
  }
  return channels;
}

std::vector<WDRChannel> list(const WDREndpoint& endpoint, const WDRRequestParams& params, bool logAnswer) {
  auto answer = service::post(endpoint, params);
  if (logAnswer) platform::log().info("response:{}", answer.value_or("(null)"));
  return channelsOf(service::parse(answer));
}

}  // namespace

void WDRChannelService::requestChannelList(std::int32_t cityId, std::int32_t parentId) {
  auto url = WDRHttpAPI::urlFor(ep::kChannelAll);
  if (!url) return;
  WDRRequestParams params;
  params.add("cityId", cityId).add("parentId", parentId);
  WDRUpdateConnectDao connects;
  WDRUpdateConnect key;
  key.objId = cityId;
  key.connectUrl = *url + "?" + params.text();
  auto record = connects.getObject(key);
  if (auto date = service::sentDate(record)) params.add("sycDate", *date);

  auto answer = WDRHttpAPI::postRequest(*url, params);
  if (!answer) {
    platform::log().warn("warning:requestChannnelList未取得远程数据");
    return;
  }
  auto doc = service::parse(answer);
  if (doc) {
    if (auto tags = doc->root().get("allTags")) {
      if (auto text = tags->asString()) WDRAppCache::setCacheValue(*text, kCacheKeyTags);
    }
  }
  auto channels = channelsOf(doc);
  if (channels.empty()) {
    platform::log().warn("warning:requestChannelList转换json字符串失败");
    return;
  }
  if (!WDRChannelDao().batchTable(WDRChannelDao::kTable, channels)) return;  // keep the date for a retry
  WDRUpdateConnect saved = record.value_or(key);
  auto root = doc->root().get("root");
  saved.updateDate = root ? root->string("sycDate").value_or("") : "";
  connects.saveOrUpdateUpdateConnect(&saved);
}

std::vector<WDRChannel> WDRChannelService::requestChannelListByMoodsWithParentId(std::int32_t parentId) {
  WDRRequestParams params;
  params.add("parentId", parentId);
  return list(ep::kChannelByMoods, params, false);
}

std::vector<WDRChannel> WDRChannelService::requestChannelListByScoreWithParentId(std::int32_t parentId) {
  WDRRequestParams params;
  params.add("parentId", parentId);
  return list(ep::kChannelByScore, params, true);
}

std::vector<WDRChannel> WDRChannelService::requestChannelListByCityId(std::int32_t cityId,
                                                                      const std::string& keyword) {
  WDRRequestParams params;
  params.add("cityId", cityId).add("keyword", keyword);
  return list(ep::kChannelSearch, params, false);
}

std::vector<WDRChannel> WDRChannelService::requestCommentChannelListByCityId(std::int32_t cityId) {
  WDRRequestParams params;
  params.add("cityId", cityId);
  return list(ep::kChannelAllRecommend, params, true);
}

}  // namespace wandora
