#include "screens/downloads/register.h"

#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "screens/downloads/WDRPersonalCityDownloadController.h"

namespace wandora {

void registerDownloadsScreens(ScreenRegistry& registry) {
  registry.add(screens::kCityDownload, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRPersonalCityDownloadController>(app);
  });
}

}  // namespace wandora
