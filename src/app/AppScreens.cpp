#include "app/AppScreens.h"

#include "screens/common/ScreenNames.h"
#include "screens/common/ScreenRegistry.h"
#include "screens/guide/register.h"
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
    {screens::kChannelType, "城市导游"}, {screens::kPersonCollection, "我的收藏"},
    {screens::kNavMap, "地图"},          {screens::kTrendList, "互动"},
    {screens::kMemberCenter, "会员"},    {screens::kSysWeiBoSet, "微博账户"},
    {screens::kSuggest, "意见反馈"},     {screens::kCityDownload, "城市下载"},
};

}  // namespace

void registerAppScreens(ScreenRegistry& registry) {
  for (const auto& standIn : kStandIns)
    registry.addPlaceholder(standIn.name, standIn.title);
  registerShellScreens(registry);
  registerGuideScreens(registry);
}

}  // namespace wandora
