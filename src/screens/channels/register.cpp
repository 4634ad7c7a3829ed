/*
 * Registers the factories that build the channels area's screens by name. Each entry pairs a
 * screen name with a lambda that makes its controller from the AppContext and that screen's
 * argument struct. Registration does not open anything; it only makes these names available for
 * later opening.
 */
#include "screens/channels/register.h"

#include "screens/channels/ChannelListArguments.h"
#include "screens/channels/WDRChannelListController.h"
#include "screens/channels/WDRChannelListTwoController.h"
#include "screens/channels/WDRChannelTypeController.h"
#include "screens/channels/WDRHotspotListViewController.h"
#include "screens/channels/WDRHotspotsInfoViewController.h"
#include "screens/channels/WDRScenicSpotsInfoController.h"
#include "screens/channels/WDRSearchResultController.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"

namespace wandora {

void registerChannelsScreens(ScreenRegistry& registry) {
  // The channel grid takes the plain ScreenArguments and uses only its opener, so any caller can
  // open it without a dedicated argument struct.
  registry.add(screens::kChannelType, [](AppContext& app, const ScreenArguments& args) {
    return std::make_shared<WDRChannelTypeController>(app, args.opener);
  });
  // Both channel list screens take the same ChannelListArguments, so one filled-in struct can open
  // either list; only the name chosen decides which controller is built.
  registry.add<ChannelListArguments>(screens::kChannelList,
                                     [](AppContext& app, const ChannelListArguments& args) {
                                       return std::make_shared<WDRChannelListController>(app, args);
                                     });
  registry.add<ChannelListArguments>(screens::kChannelListTwo,
                                     [](AppContext& app, const ChannelListArguments& args) {
                                       return std::make_shared<WDRChannelListTwoController>(app, args);
                                     });
  // Search results get their own argument type, separate from the lists'.
  registry.add<SearchResultArguments>(screens::kSearchResult,
                                      [](AppContext& app, const SearchResultArguments& args) {
                                        return std::make_shared<WDRSearchResultController>(app, args);
                                      });
  registry.add<HotspotListArguments>(screens::kHotspotList,
                                     [](AppContext& app, const HotspotListArguments& args) {
                                       return std::make_shared<WDRHotspotListViewController>(app, args);
                                     });
  // The two info screens expect different argument types: a single hotspot here, and a note for
  // the scenic spot below.
  registry.add<HotspotArguments>(screens::kHotspotsInfo, [](AppContext& app, const HotspotArguments& args) {
    return std::make_shared<WDRHotspotsInfoViewController>(app, args);
  });
  registry.add<NoteArguments>(screens::kScenicSpotsInfo, [](AppContext& app, const NoteArguments& args) {
    return std::make_shared<WDRScenicSpotsInfoController>(app, args);
  });
}

}  // namespace wandora
