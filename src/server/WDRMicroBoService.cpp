#include "server/WDRMicroBoService.h"

#include "core/Json.h"
#include "core/Md5.h"
#include "platform/Log.h"
#include "server/WDRHttpAPI.h"

namespace wandora {

WDRGambit WDRMicroBoService::getGambitsWithCityId(std::int64_t cityId, int kind, std::int64_t objectId) {
  WDRGambit gambit;
  auto url = WDRHttpAPI::urlFor(endpoints::kShareGambitBack);
  if (!url) return gambit;
  WDRRequestParams params;
  params.add("cityId", cityId).add("type", kind).add("typeNum", objectId);
  auto answer = WDRHttpAPI::postRequest(*url, params);
  if (!answer) return gambit;
  auto document = json::Document::parse(*answer);
  if (!document) return gambit;
  auto root = document->root();
  auto id = root.int32("gambitId");
  if (!id) return gambit;
  gambit.gambitId = *id;
  gambit.gambitTitle = root.string("gambitTitle").value_or("");
  gambit.gambitContent = root.string("shareContent").value_or("");
  if (auto token = root.string("beforeMd")) gambit.gambitToken = md5sum(*token);
  return gambit;
}

std::optional<std::string> WDRMicroBoService::syncMicroBoGambitsWithGid(
    std::int64_t gambitId, const std::optional<std::string>& weiboId, int weiboType,
    const std::string& shareContent, const std::string& token) {
  auto url = WDRHttpAPI::urlFor(endpoints::kShareJoinSave);
  if (!url) return std::nullopt;
  WDRRequestParams params;
  params.add("gambitId", gambitId)
      .add("weiboId", weiboId)
      .add("weiboType", weiboType)
      .add("shareContent", std::string_view(shareContent))
      .add("afterMd", std::string_view(token));
  auto answer = WDRHttpAPI::postRequest(*url, params);
  if (!answer) return std::nullopt;
  auto document = json::Document::parse(*answer);
  if (!document) return std::nullopt;
  auto status = document->root().get("status");
  if (!status) return std::nullopt;
  return status->asString();
}

}  // namespace wandora
