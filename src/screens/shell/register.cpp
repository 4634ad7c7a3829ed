#include "screens/shell/register.h"

#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "screens/shell/WDRSelectCityController.h"
#include "screens/shell/WDRTravelModeController.h"

namespace wandora {

void registerShellScreens(ScreenRegistry& registry) {
  registry.add(screens::kSelectCity, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRSelectCityController>(app);
  });
  registry.add(screens::kTravelMode, [](AppContext&, const ScreenArguments&) {
    return std::make_shared<WDRTravelModeController>();
  });
}

}  // namespace wandora
