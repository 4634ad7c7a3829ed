#include "screens/shell/WDRAboutUsController.h"

#include "core/WDRSysConfig.h"
#include "platform/SystemServices.h"
#include "screens/common/AppPalette.h"
#include "screens/common/SkinBackground.h"
#include "ui/BackButton.h"

namespace wandora {
namespace {

constexpr const char* kIntroduction =
    "漫途客是一本装在手机里的口袋旅游指南，离线也能随时翻看。\n\n"
    "它为您提供城市攻略与出行服务：交通、景点、美食、住宿、特产、娱乐和注意事项，"
    "让您轻松安排每一段旅程。";

}  // namespace

WDRAboutUsController::WDRAboutUsController() {
  setTitle("关于我们");
}

std::string WDRAboutUsController::hotline() {
  return WDRSysConfig::getStringValue("Service Hotline").value_or(kDefaultHotline);
}

void WDRAboutUsController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  setSkinBackground(*root);
  auto intro = std::make_shared<ui::Label>(ui::Rect(15, 15, 290, 200));
  intro->setNumberOfLines(0);
  intro->setFont(ui::Font::system(15));
  intro->setText(kIntroduction);
  root->addSubview(intro);

  // The two tappable lines in the link blue: a plain button's white title
  // would vanish on the light background.
  const std::string site = WDRSysConfig::getWebSite().value_or("");
  site_ = std::make_shared<ui::Button>(ui::Rect(15, 230, 290, 30));
  site_->setTitle("我们的网址：" + site);
  site_->setTitleColor(palette::kLink);
  site_->addTarget(ui::ControlEvent::TouchUpInside,
                   [site](ui::Control&) { platform::urlOpener().openURL(site); });
  root->addSubview(site_);

  hotline_ = std::make_shared<ui::Button>(ui::Rect(15, 265, 290, 30));
  hotline_->setTitle("咨询热线：" + hotline());
  hotline_->setTitleColor(palette::kLink);
  hotline_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
    auto alert = std::make_shared<ui::Alert>("", hotline(), this, std::string("取消"),
                                             std::vector<std::string>{"呼叫"});
    alert->show();
  });
  root->addSubview(hotline_);

  version_ = std::make_shared<ui::Label>(ui::Rect(15, 300, 290, 30));
  version_->setText("版本号：" + WDRSysConfig::getVersion().value_or(""));
  root->addSubview(version_);
}

void WDRAboutUsController::clickedButtonAtIndex(ui::Alert&, int index) {
  if (index == 1) platform::urlOpener().openURL("tel:" + hotline());
}

}  // namespace wandora
