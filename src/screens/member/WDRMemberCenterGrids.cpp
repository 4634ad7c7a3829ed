/*
 * Builds the member centre's grid from the session each time refreshView runs. The old buttons are
 * removed, and a new icon button and caption button are made for each item, both tagged with its
 * index. A tap goes on only for a logged-in member. Otherwise the user is asked to log in when
 * online, or told they are offline; choosing "登录" in that prompt calls showLogin.
 */
#include "screens/member/WDRMemberCenterGrids.h"

#include <cmath>
#include <string>

#include "core/WDRSysConfig.h"
#include "screens/member/MemberStyle.h"
#include "server/WDRAppCache.h"
#include "ui/Window.h"

namespace wandora {
namespace {

namespace style = member_style;

struct Item {
  const char* label;
  int icon;
};
constexpr Item kItems[] = {{"我的攻略", 1}, {"我的收藏", 7}, {"我的游记", 3}, {"我的点评", 2},
                           {"下载中心", 4}, {"个人信息", 5}, {"密码修改", 6}, {"注销用户", 8}};
constexpr int kLoginButton = 1;

}  // namespace

WDRMemberCenterGrids::WDRMemberCenterGrids(ui::Rect frame) : ui::View(frame) {
  if (auto bg = WDRSysConfig::getValueWithKey("noteBgImg", "noteType"))
    setBackgroundImage(ui::Image::named(*bg));
  refreshView();
}

void WDRMemberCenterGrids::refreshView() {
  const bool loggedIn = WDRAppCache::getIsLogin();
  // 0 when nobody is logged in, 1 when logged in offline, 2 when logged in online.
  shape_ = !loggedIn ? 0 : WDRSysConfig::isNetworkReachable() ? 2 : 1;
  for (auto& item : items_)
    item->removeFromSuperview();
  items_.clear();

  const double width = ui::Window::kWidth;
  const double height = ui::Window::applicationFrameFor().height();
  // The spare width and height are each shared among four gaps, cut to whole points, around up to
  // three columns and three rows.
  const double hGap = std::trunc((width - style::kGridTotalWidth) / 4);
  const double vGap = std::trunc((height - style::kGridTopAndBar - style::kGridTotalHeight) / 4);
  // Only the online shape has the eighth item, the log-out.
  const int count = shape_ == 2 ? 8 : 7;
  // Items below the enabled count get the active icon and the rest the disabled one; tags and taps
  // are the same for both.
  const int enabled = shape_ == 2 ? 8 : shape_ == 1 ? 2 : 0;
  for (int i = 0; i < count; ++i) {
    // Item i sits in column i % 3 and row i / 3, so item 4 is in column 1, row 1.
    const int column = i % 3, row = i / 3;
    const double x = column * style::kGridButton + (column + 1) * hGap;
    const double y = row * style::kGridButton + (row + 1) * vGap;
    // The file name comes from the item's icon number, so "我的收藏" uses "7n.png".
    const std::string icon = std::to_string(kItems[i].icon) + "n.png";
    auto button = std::make_shared<ui::Button>(ui::Rect(x, y, style::kGridButton, style::kGridButton));
    button->setImage(ui::Image::named((i < enabled ? "hometabs_icon_f_" : "hometabs_icon_dis_") + icon));
    button->setTag(i);
    button->setAccessibilityLabel(kItems[i].label);
    button->addTarget(ui::ControlEvent::TouchUpInside,
                      [this](ui::Control& sender) { itemTapped(sender.tag()); });
    addSubview(button);
    items_.push_back(button);
    // The caption answers a tap like its icon.
    auto caption = std::make_shared<ui::Button>(
        ui::Rect(x, (row + 1) * (vGap + style::kGridButton), style::kCaption.width, style::kCaption.height));
    caption->setTitleFont(ui::Font::named(style::kCaptionFont, style::kCaptionFontSize));
    caption->setTitleColor(style::kCaptionColor);
    caption->setTitle(kItems[i].label);
    caption->setTag(i);
    caption->addTarget(ui::ControlEvent::TouchUpInside,
                       [this](ui::Control& sender) { itemTapped(sender.tag()); });
    addSubview(caption);
    items_.push_back(caption);
  }
}

void WDRMemberCenterGrids::itemTapped(int tag) {
  if (WDRAppCache::getIsLogin()) {
    // The type is read again at tap time, so it follows the network now and not when the grid was
    // drawn.
    if (buttonPressedWithType) buttonPressedWithType(WDRSysConfig::isNetworkReachable() ? 2 : 1, tag);
    return;
  }
  if (WDRSysConfig::isNetworkReachable()) {
    auto alert = std::make_shared<ui::Alert>(style::kAlertTitle, style::kNeedLogin,
                                             static_cast<ui::AlertDelegate*>(this), std::string("返回"),
                                             std::vector<std::string>{"登录"});
    alert->show();
  } else {
    ui::showMessage(style::kAlertTitle, style::kOffline, style::kAlertButton);
  }
}

void WDRMemberCenterGrids::clickedButtonAtIndex(ui::Alert&, int index) {
  // Index 1 is the prompt's "登录" button; "返回" does nothing.
  if (index == kLoginButton && showLogin) showLogin();
}

}  // namespace wandora
