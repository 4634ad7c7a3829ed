/*
 * Fills a ScreenRegistry by handing it to each area's own registration function, one after
 * another, so the caller needs only this one call before screens are looked up.
 */
#include "app/AppScreens.h"

#include "screens/activities/register.h"
#include "screens/channels/register.h"
#include "screens/common/ScreenRegistry.h"
#include "screens/downloads/register.h"
#include "screens/guide/register.h"
#include "screens/map/register.h"
#include "screens/member/register.h"
#include "screens/microblog/register.h"
#include "screens/shell/register.h"

namespace wandora {

// Every area adds its screens to the same registry passed in; the calls run in a fixed sequence,
// starting with the shell.
void registerAppScreens(ScreenRegistry& registry) {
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
