#pragma once

#include <string>

namespace wandora {

// One application call of the guide server: its address is the "Web API" base,
// the module, "!", the action and ".action".
struct WDREndpoint {
  const char* module;
  const char* action;

  std::string path() const { return std::string(module) + "!" + action + ".action"; }
};

// The endpoint catalogue, one constant per endpoint.
namespace endpoints {

// Guide content.
inline constexpr WDREndpoint kCityJsonList{"city", "jsonList"};
inline constexpr WDREndpoint kCityQueryInfo{"city", "queryInfoByCity"};
inline constexpr WDREndpoint kWeatherGetData{"weather", "getData"};
inline constexpr WDREndpoint kPackDown{"pack", "down"};
inline constexpr WDREndpoint kChannelAll{"channel", "allChannel"};
inline constexpr WDREndpoint kChannelByMoods{"channel", "searchByMoods"};
inline constexpr WDREndpoint kChannelByScore{"channel", "searchByScore"};
inline constexpr WDREndpoint kChannelSearch{"channel", "searchChannel"};
inline constexpr WDREndpoint kChannelAllRecommend{"channel", "searchAllRecommend"};
inline constexpr WDREndpoint kHotspotList{"hotspot", "getHotspotList"};
inline constexpr WDREndpoint kHotspotById{"hotspot", "getHotspotById"};
inline constexpr WDREndpoint kHotspotSearchNearby{"hotspot_search", "searchHotspotsByLatnAndTypes"};
inline constexpr WDREndpoint kGeoEarthToMars{"geo", "fromEarthToMars"};
inline constexpr WDREndpoint kGeoMarsToEarth{"geo", "fromMarsToEarth"};
inline constexpr WDREndpoint kNoteGet{"note", "jsonGetNote"};
inline constexpr WDREndpoint kTravelLineView{"travel_line", "viewLine"};
inline constexpr WDREndpoint kTravelSpotView{"travel_spot", "viewSpot"};
inline constexpr WDREndpoint kSpecMesList{"spec_mes", "querySmList"};
inline constexpr WDREndpoint kSpecMesGet{"spec_mes", "getSM"};

// Device, news and statistics.
inline constexpr WDREndpoint kLoginInfoRecord{"login_info", "record"};
inline constexpr WDREndpoint kContentCountSave{"content_count", "saveOrUpdateList"};
inline constexpr WDREndpoint kVersionIphoneClient{"version", "getIphoneClientVersion"};
inline constexpr WDREndpoint kDeviceTokenSave{"de_token", "saveToken"};
inline constexpr WDREndpoint kMessageGet{"message", "getMsg"};

// Member side.
inline constexpr WDREndpoint kMemberLogin{"member", "login"};
inline constexpr WDREndpoint kMemberRegister{"member", "moblieRegister"};
inline constexpr WDREndpoint kMemberGetById{"member", "getMemberById"};
inline constexpr WDREndpoint kMemberModifyPwd{"member", "modifyPwd"};
inline constexpr WDREndpoint kMemberModify{"member", "modify"};
inline constexpr WDREndpoint kMemberCheckWeiBo{"member", "checkWeiBoAccount"};
inline constexpr WDREndpoint kFavSyncChannel{"fav_new", "sycChannelFav"};
inline constexpr WDREndpoint kFavAddContent{"fav_content", "addFavContent"};
inline constexpr WDREndpoint kCommentSave{"comment", "commentSave"};
inline constexpr WDREndpoint kCommentDelete{"comment", "commentDelete"};
inline constexpr WDREndpoint kCommentMember{"comment", "memberComments"};
inline constexpr WDREndpoint kCommentList{"comment", "comList"};
inline constexpr WDREndpoint kAddContentSave{"add_content", "addContentSave"};
inline constexpr WDREndpoint kPersonalNoteSync{"personal_note", "syncNoteInfo"};
inline constexpr WDREndpoint kTravelNoteAdd{"travel_note", "add"};
inline constexpr WDREndpoint kTravelNoteByMember{"travel_note", "jsonGetTravelNotesByMember"};
inline constexpr WDREndpoint kSigninAllActivity{"signin", "allActivity"};
inline constexpr WDREndpoint kSigninViewHotspot{"signin", "viewHotspot"};
inline constexpr WDREndpoint kSigninUnsigned{"signin", "unSignedHotspots"};
inline constexpr WDREndpoint kSigninByCode{"signin", "signByCode"};
inline constexpr WDREndpoint kSigninByGps{"signin", "signByGPS"};
inline constexpr WDREndpoint kSigninPrizeNumber{"signin", "prizeNumber"};
inline constexpr WDREndpoint kShareGambitBack{"share_gambit", "backGambit"};
inline constexpr WDREndpoint kShareJoinSave{"share_join", "saveJoin"};
inline constexpr WDREndpoint kWeiboStatusNew{"weibo_status", "newStatus"};
inline constexpr WDREndpoint kWeiboStatusAddMember{"weibo_status", "addMemberStatus"};
inline constexpr WDREndpoint kQuestionSub{"question", "sub"};

}  // namespace endpoints
}  // namespace wandora
