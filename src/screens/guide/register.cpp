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
#include "screens/guide/WDRTravelLineController.h"
#include "screens/guide/WDRTravelLineInfoController.h"
#include "screens/guide/WDRTravelSpotInfoController.h"

namespace wandora {

void registerGuideScreens(ScreenRegistry& registry) {
  registry.add(screens::kCityInfo, [](AppContext& app, const ScreenArguments& args) {
    return std::make_shared<WDRCityInfoViewController>(app, args.opener);
  });
  registry.add(screens::kCityWeather, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRCityWeatherController>(app);
  });
  registry.add<SpecMesArguments>(screens::kSpecMesInfo, [](AppContext& app, const SpecMesArguments& args) {
    return std::make_shared<WDRSpecMesInfoController>(app, args.specMes);
  });
  // The article is opened with its channel, or (channel grid, favourites)
  // with the channel's identifier.
  registry.add(screens::kCityIntro,
               [](AppContext& app, const ScreenArguments& args) -> std::shared_ptr<WDRCityIntroController> {
                 if (const auto* channel = dynamic_cast<const ChannelArguments*>(&args))
                   return std::make_shared<WDRCityIntroController>(channel->channel);
                 if (const auto* record = dynamic_cast<const RecordArguments*>(&args))
                   return std::make_shared<WDRCityIntroController>(app, record->recordId);
                 return nullptr;
               });
  registry.add<NoteArguments>(screens::kNoteMoreImg, [](AppContext& app, const NoteArguments& args) {
    return std::make_shared<WDRNoteMoreImgViewController>(app, args.note, args.isFavor);
  });
  registry.add<PhotoArguments>(screens::kPhotoView, [](AppContext&, const PhotoArguments& args) {
    return std::make_shared<WDRPhotoViewController>(args);
  });
  // Channels and favourites open a spot or a line by its identifier, after
  // they fetched it.
  registry.add<RecordArguments>(screens::kTravelSpotInfo, [](AppContext& app, const RecordArguments& args) {
    return std::make_shared<WDRTravelSpotInfoController>(app, args.recordId);
  });
  registry.add<RecordArguments>(screens::kTravelLineInfo, [](AppContext& app, const RecordArguments& args) {
    return std::make_shared<WDRTravelLineInfoController>(app, args.recordId);
  });
  registry.add<TravelLineListArguments>(screens::kTravelLine,
                                        [](AppContext& app, const TravelLineListArguments& args) {
                                          return std::make_shared<WDRTravelLineController>(app, args.lines);
                                        });
}

}  // namespace wandora
