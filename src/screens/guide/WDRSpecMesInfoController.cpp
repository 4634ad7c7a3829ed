/*
 * One special message is shown on a local page. Once the page finishes loading, the message, or
 * nothing if none was given, is converted and handed to the page's script. The page's telephone
 * and place buttons arrive as navigation commands that navigation_ routes to the handlers set up
 * in the constructor. Place buttons look their hotspot up on lookup_ and push the map or the
 * navigation screen with it.
 */
#include "screens/guide/WDRSpecMesInfoController.h"

#include "core/WDRSysConfig.h"
#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "screens/common/HotspotOpening.h"
#include "screens/common/LocalPage.h"
#include "screens/common/PageLinks.h"
#include "screens/common/PhoneDialer.h"
#include "screens/common/ScreenNames.h"
#include "screens/guide/GuidePageValues.h"
#include "screens/guide/GuideServices.h"
#include "screens/guide/GuideStyle.h"
#include "ui/Alert.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace gs = guide_style;

namespace {

// The hotspot a place button names: digits only (the page writes them so).
std::int32_t hotspotIdOf(const WDRPageNavigation::Parameters& parameters) {
  auto found = parameters.find("hotspotId");
  // Only 1 to 9 digits are accepted, so stoi stays inside int32 (at most 999999999). Anything else
  // gives 0, which openHotspot ignores.
  if (found == parameters.end() || found->second.empty() || found->second.size() > 9) return 0;
  for (char c : found->second)
    if (c < '0' || c > '9') return 0;
  return std::stoi(found->second);
}

}  // namespace

WDRSpecMesInfoController::WDRSpecMesInfoController(AppContext& app, std::optional<WDRSpecMes> specMes)
    : app_(app), specMes_(std::move(specMes)) {
  navigation_.on(WDRPageNavigation::kCallPhone, [](const WDRPageNavigation::Parameters& parameters) {
    // Without a phoneNo parameter the button does nothing.
    if (auto number = parameters.find("phoneNo"); number != parameters.end()) askAndDial(number->second);
    return false;
  });
  navigation_.on(WDRPageNavigation::kToMap, [this](const WDRPageNavigation::Parameters& parameters) {
    openHotspot(screens::kHotspotMap, hotspotIdOf(parameters));
    return false;
  });
  navigation_.on(WDRPageNavigation::kToNav, [this](const WDRPageNavigation::Parameters& parameters) {
    // Navigation needs the network and says so when it is down; the map button makes no such
    // check.
    if (!WDRSysConfig::isNetworkReachable())
      ui::showMessage(gs::kAlertTitle, gs::kNoNetwork, gs::kAlertButton);
    else
      openHotspot(screens::kNavView, hotspotIdOf(parameters));
    return false;
  });
}

void WDRSpecMesInfoController::viewDidLoad() {
  ui::BackButton::install(*this);
  web_ = std::make_shared<ui::WebView>(view()->bounds());
  web_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  web_->setDelegate(this);
  view()->addSubview(web_);
  // The page starts empty; the message reaches it only in didFinishLoad.
  loadLocalPage(*web_, kPage);
}

bool WDRSpecMesInfoController::shouldStartLoad(ui::WebView&, const std::string& url,
                                               ui::NavigationType type) {
  return pageShouldStartLoad(navigation_, url, type);
}

bool WDRSpecMesInfoController::shouldStartFrameLoad(ui::WebView&, const std::string& url,
                                                    ui::NavigationType) {
  return pageShouldStartFrameLoad(navigation_, url);
}

void WDRSpecMesInfoController::didFinishLoad(ui::WebView& web) {
  quietPageScrolling(web);
  std::optional<WDRPageSpecMes> page;
  // The message is read at this point, so a setSpecMes made after loading reaches the page only
  // when it loads again.
  if (specMes_) page = toPageSpecMes(*specMes_);
  web.evaluateJavaScript(
      WDRPageScripts::call(WDRPageScripts::kShowSMInfo, WDRPagePayloads::specMesDetail(page)));
}

void WDRSpecMesInfoController::openHotspot(const char* screen, std::int32_t hotspotId) {
  // Zero or negative ids, including the 0 from a malformed button, open nothing.
  if (hotspotId <= 0) return;
  openHotspotScreen(app_, *this, lookup_, app_.services<GuideServices>().hotspotById, screen, hotspotId);
}

}  // namespace wandora
