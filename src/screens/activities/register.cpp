#include "screens/activities/register.h"

#include "screens/activities/WDRActivityMapController.h"
#include "screens/activities/WDRActivityPrizeController.h"
#include "screens/activities/WDRSignInActivityController.h"
#include "screens/activities/WDRSignInController.h"
#include "screens/common/ActivityArguments.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"

namespace wandora {
namespace {

// The points a screen is opened with: a hotspot list's, or none (the
// hotspot detail opens the sign-in screen without points).
std::vector<WDRHotspot> pointsOf(const ScreenArguments& args) {
  if (const auto* list = dynamic_cast<const HotspotListArguments*>(&args)) return list->hotspots;
  return {};
}

}  // namespace

void registerActivitiesScreens(ScreenRegistry& registry) {
  registry.add(screens::kSignIn, [](AppContext& app, const ScreenArguments& args) {
    return std::make_shared<WDRSignInController>(app, pointsOf(args));
  });
  registry.add<ActivityArguments>(screens::kSignInActivity,
                                  [](AppContext& app, const ActivityArguments& args) {
                                    return std::make_shared<WDRSignInActivityController>(app, args);
                                  });
  registry.add(screens::kActivityMap, [](AppContext& app, const ScreenArguments& args) {
    return std::make_shared<WDRActivityMapController>(app, pointsOf(args));
  });
  registry.add<ActivityArguments>(screens::kActivityPrize, [](AppContext&, const ActivityArguments& args) {
    return std::make_shared<WDRActivityPrizeController>(args);
  });
}

}  // namespace wandora
