/*
 * Builds the root tab frame once, on the first viewDidLoad. Each entry of kTabs is handled in
 * turn: its root screen is created, wrapped in a navigation controller tinted with the configured
 * green, and paired with a button that carries the tab title and icon names. The icon names are
 * made from the entry's format and the configured skin values. Stacks and buttons are gathered in
 * the same loop and handed over together, so index i of each belongs to the same tab.
 */
#include "screens/shell/WDRCustomTabbarController.h"

#include "core/WDRSysConfig.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenRegistry.h"
#include "screens/shell/WDRButtomViewController.h"
#include "screens/shell/WDRMoreInfoController.h"
#include "ui/NavigationController.h"

namespace wandora {

// The order of this table is the order of the tabs. "%@" in each icon format is replaced by a skin
// value from the configuration.
const WDRCustomTabbarController::TabSpec WDRCustomTabbarController::kTabs[5] = {
    {"首页", "%@_0.png", "WDRButtomViewController"}, {"地图", "%@_2.png", "WDRNavMapViewController"},
    {"互动", "%@_1.png", "WDRTrendListController"},  {"会员", "%@_3.png", "WDRMemberCenterController"},
    {"更多", "%@_4.png", "WDRMoreInfoController"},
};

namespace {

// Replaces only the first "%@". A format without one comes back unchanged. For example, "%@_0.png"
// with "blue" gives "blue_0.png", and with an empty skin value it gives "_0.png".
std::string iconName(const char* format, const std::string& skinValue) {
  std::string text = format;
  auto at = text.find("%@");
  if (at != std::string::npos) text.replace(at, 2, skinValue);
  return text;
}

}  // namespace

// model is accepted but not used.
WDRCustomTabbarController::WDRCustomTabbarController(AppContext& app, int model) : app_(app) {
  (void)model;
}

void WDRCustomTabbarController::viewDidLoad() {
  BaseTabbarController::viewDidLoad();
  // Guards against a second viewDidLoad. Without it, a fresh set of screens and buttons would
  // replace the existing tabs.
  if (built_) return;
  built_ = true;
  // A missing configuration key turns into an empty skin value.
  const std::string normal = WDRSysConfig::getValueWithKey("btnbgImg", "tabBar").value_or("");
  const std::string selected = WDRSysConfig::getValueWithKey("btnSelectImg", "tabBar").value_or("");
  std::vector<std::shared_ptr<ui::ViewController>> stacks;
  std::vector<std::shared_ptr<ui::Button>> buttons;
  for (const auto& tab : kTabs) {
    std::shared_ptr<ui::ViewController> root;
    const std::string name = tab.screen;
    // These two screens are built directly from app_; every other screen is built through the
    // registry by its name.
    if (name == "WDRButtomViewController") {
      root = std::make_shared<WDRButtomViewController>(app_);
    } else if (name == "WDRMoreInfoController") {
      root = std::make_shared<WDRMoreInfoController>(app_);
    } else {
      root = app_.registry().make(name);
    }
    auto nav = std::make_shared<ui::NavigationController>(root);
    nav->navigationBar().setTintColor(WDRSysConfig::getWDRGreen());
    stacks.push_back(nav);
    auto button = std::make_shared<ui::Button>();
    button->setTitle(tab.title);
    button->setImage(ui::Image::named(iconName(tab.iconFormat, normal)));
    button->setImage(ui::Image::named(iconName(tab.iconFormat, selected)), ui::ControlState::Selected);
    buttons.push_back(button);
  }
  setViewControllers(std::move(stacks));
  setTabBarBtnArray(std::move(buttons));
  // The background image is set only when the key is configured.
  if (auto bg = WDRSysConfig::getValueWithKey("bgImg", "tabBar"))
    setTabBarBackgroundImage(ui::Image::named(*bg));
}

}  // namespace wandora
