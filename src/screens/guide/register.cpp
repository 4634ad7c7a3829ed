#include "screens/guide/register.h"

#include <memory>

#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "screens/common/ScreenRegistry.h"
#include "screens/guide/WDRCityInfoViewController.h"
#include "screens/guide/WDRCityIntroController.h"
#include "screens/guide/WDRCityWeatherController.h"
#include "screens/guide/WDRNoteMoreImgViewController.h"
#include "screens/guide/WDRPhotoViewController.h"
#include "screens/guide/WDRSpecMesInfoController.h"

namespace wandora {

void registerGuideScreens(ScreenRegistry& registry) {
  registry.add(screens::kCityInfo, [](AppContext& app, const ScreenArguments& args) {
    return std::make_shared<WDRCityInfoViewController>(app, args.opener);
  });
  registry.add(screens::kCityWeather, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRCityWeatherController>(app);
  });
  registry.add<SpecMesArguments>(screens::kSpecMesInfo, [](AppContext&, const SpecMesArguments& args) {
    return std::make_shared<WDRSpecMesInfoController>(args.specMes);
  });
  registry.add<ChannelArguments>(screens::kCityIntro, [](AppContext&, const ChannelArguments& args) {
    return std::make_shared<WDRCityIntroController>(args.channel);
  });
  registry.add<NoteArguments>(screens::kNoteMoreImg, [](AppContext& app, const NoteArguments& args) {
    return std::make_shared<WDRNoteMoreImgViewController>(app, args.note, args.isFavor);
  });
  registry.add<PhotoArguments>(screens::kPhotoView, [](AppContext&, const PhotoArguments& args) {
    return std::make_shared<WDRPhotoViewController>(args);
  });
}

}  // namespace wandora
