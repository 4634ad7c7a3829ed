#include "app/AppScreens.h"

#include "screens/activities/register.h"
#include "screens/channels/register.h"
#include "screens/common/ScreenNames.h"
#include "screens/common/ScreenRegistry.h"
#include "screens/downloads/register.h"
#include "screens/guide/register.h"
#include "screens/map/register.h"
#include "screens/member/register.h"
#include "screens/microblog/register.h"
#include "screens/shell/register.h"

namespace wandora {
namespace {

// Places of the app whose screens do not exist yet: each shows a titled
// empty page until its area registers the real one.
struct StandIn {
  const char* name;
  const char* title;
};
constexpr StandIn kStandIns[] = {
    {screens::kCityInfo, "旅游资讯"},        {screens::kCityWeather, "天气"},
    {screens::kNavMap, "地图"},              {screens::kTrendList, "互动"},
    {screens::kSysWeiBoSet, "微博账户"},     {screens::kSuggest, "意见反馈"},
    {screens::kPersonalNoteList, "我的攻略"}, {screens::kPersonalTravelNoteList, "我的游记"},
    {screens::kPersonalCommentList, "我的点评"}, {screens::kCityIntro, "城市介绍"},
    {screens::kNoteMoreImg, "攻略"},         {screens::kTravelSpotInfo, "景点"},
    {screens::kTravelLineInfo, "线路"},      {screens::kShareMicBo, "分享"},
    {screens::kPhotoView, "图片"},           {screens::kNavView, "导航"},
    {screens::kHotspotMap, "位置"},          {screens::kSignIn, "签到"},
};

}  // namespace

void registerAppScreens(ScreenRegistry& registry) {
  for (const auto& standIn : kStandIns)
    registry.addPlaceholder(standIn.name, standIn.title);
  registerShellScreens(registry);
  registerChannelsScreens(registry);
  registerDownloadsScreens(registry);
  registerGuideScreens(registry);
  registerMapScreens(registry);
  registerMemberScreens(registry);
  registerActivitiesScreens(registry);
  registerMicroblogScreens(registry);
}

}  // namespace wandora
