#include "screens/channels/ChannelOpener.h"

#include <algorithm>
#include <string>

#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "screens/channels/ChannelListArguments.h"
#include "screens/channels/ChannelsServices.h"
#include "screens/channels/ChannelsStyle.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenNames.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

void push(ui::ViewController& from, std::shared_ptr<ui::ViewController> screen) {
  if (!screen) return;
  if (auto* nav = from.navigationController()) nav->pushViewController(std::move(screen), true);
}

// A channel whose children are all travel lines lists them in the
// travel-line list (with its search) rather than as channel rows.
bool isLineList(const std::vector<WDRChannel>& children) {
  return !children.empty() &&
         std::all_of(children.begin(), children.end(), [](const WDRChannel& c) { return c.type == 7; });
}

TravelLineListArguments lineListArguments(ui::ViewController& from, const std::vector<WDRChannel>& children) {
  TravelLineListArguments args;
  args.opener = &from;
  for (const auto& child : children) {
    WDRTravelLine line;
    line.travelLineId = child.objId;
    line.cityId = child.cityId;
    line.lineName = child.name;
    line.lineIntro = child.intro;
    line.smaImg = child.icon;
    args.lines.push_back(std::move(line));
  }
  return args;
}

}  // namespace

void ChannelOpener::showOfflineAlert() {
  ui::showMessage(channels::kAlertTitle, channels::kOfflineMessage, channels::kOk);
}

void ChannelOpener::openChildren(ui::ViewController& from, ui::NavigationController* stack,
                                 const WDRChannel& channel, std::int32_t cityId) {
  const int showType = channel.showType;
  if (showType < 2 || showType > 5) return;  // no list for other show types
  auto& services = app_.services<ChannelsServices>();
  const std::int32_t parentId = channel.channelId;
  auto pushList = [this, &from, stack, channel](std::vector<WDRChannel> children) {
    auto* nav = stack ? stack : from.navigationController();
    if (nav && isLineList(children)) {
      nav->pushViewController(app_.registry().make(screens::kTravelLine, lineListArguments(from, children)),
                              true);
      return;
    }
    ChannelListArguments args;
    args.opener = &from;
    args.showType = channel.showType;
    args.listSource = std::move(children);
    args.parentId = channel.channelId;
    args.title = channel.name.value_or("");
    const bool first = channel.showType == 3 || channel.showType == 4;
    if (nav)
      nav->pushViewController(
          app_.registry().make(first ? screens::kChannelList : screens::kChannelListTwo, args), true);
  };
  if (WDRSysConfig::isNetworkReachable()) {
    ui::showWaitView(std::nullopt);
    work_.run(
        [refresh = services.requestChannelList, children = services.children, cityId, parentId] {
          // A server that cannot refresh the channel leaves the stored
          // children to show.
          try {
            refresh(cityId, parentId);
          } catch (const std::exception& e) {
            platform::log().info("channel refresh failed: {}", e.what());
          }
          return children(parentId, cityId);
        },
        [pushList](std::vector<WDRChannel> children) {
          ui::removeWaitView();
          pushList(std::move(children));
        },
        [] { ui::removeWaitView(); });
  } else {
    work_.run([children = services.children, cityId, parentId] { return children(parentId, cityId); },
              [pushList](std::vector<WDRChannel> children) {
                if (children.empty()) return showOfflineAlert();
                pushList(std::move(children));
              });
  }
}

void ChannelOpener::open(ui::ViewController& from, const WDRChannel& channel,
                         std::optional<std::int32_t> noteChannelId) {
  auto& registry = app_.registry();
  const std::int32_t objId = channel.objId;
  auto& services = app_.services<ChannelsServices>();
  auto failed = [] {
    ui::removeWaitView();
    showOfflineAlert();
  };
  switch (channel.type) {
    case 3: {
      RecordArguments args;
      args.opener = &from;
      args.recordId = channel.channelId;
      push(from, registry.make(screens::kCityIntro, args));
      return;
    }
    case 4: {
      ui::showWaitView(std::nullopt);
      work_.run([get = services.getNoteById, objId] { return get(objId); },
                [this, &from, noteChannelId](std::optional<WDRNote> note) {
                  ui::removeWaitView();
                  if (!note) return showOfflineAlert();
                  NoteArguments args;
                  args.opener = &from;
                  args.note = *note;
                  if (noteChannelId) args.note.channelId = *noteChannelId;
                  // A note of another presentation (or a negative picture
                  // count) fits neither screen: nothing opens.
                  if ((note->isMoreImg != 0 && note->isMoreImg != 1) || note->imgCount < 0) return;
                  const bool pictures = !note->imgArray.empty() || note->imgCount > 0;
                  const bool multi = note->isMoreImg == 1 || !pictures;
                  push(from,
                       app_.registry().make(multi ? screens::kNoteMoreImg : screens::kScenicSpotsInfo, args));
                },
                failed);
      return;
    }
    case 5: {
      ui::showWaitView(std::nullopt);
      work_.run([get = services.getChanenlHotspotById, objId] { return get(objId); },
                [this, &from](std::optional<WDRHotspot> hotspot) {
                  ui::removeWaitView();
                  if (!hotspot) return showOfflineAlert();
                  HotspotArguments args;
                  args.opener = &from;
                  args.hotspot = *hotspot;
                  push(from, app_.registry().make(screens::kHotspotsInfo, args));
                },
                failed);
      return;
    }
    case 6:
    case 7: {
      const bool spot = channel.type == 6;
      auto exists = spot ? services.travelSpotExists : services.travelLineExists;
      ui::showWaitView(std::nullopt);
      work_.run([exists, objId] { return exists(objId); },
                [this, &from, spot, objId](bool found) {
                  ui::removeWaitView();
                  if (!found) return showOfflineAlert();
                  RecordArguments args;
                  args.opener = &from;
                  args.recordId = objId;
                  push(from, app_.registry().make(spot ? screens::kTravelSpotInfo : screens::kTravelLineInfo,
                                                  args));
                },
                failed);
      return;
    }
    case 1:
      // A group of the tree (the demo's "西湖景区" under "景点"): the Part
      // opens nothing for it; we open its children like the grid does, so
      // a traveller can reach the hotspots below it.
      if (auto city = channel.cityId) return openChildren(from, nullptr, channel, city);
      return;
    default:
      return;
  }
}

}  // namespace wandora
