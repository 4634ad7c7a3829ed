#include "screens/map/register.h"

#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "screens/map/WDRNavMapViewController.h"

namespace wandora {

void registerMapScreens(ScreenRegistry& registry) {
  registry.add(screens::kNavMap, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRNavMapViewController>(app);
  });
}

}  // namespace wandora
