/*
 * Builds the share menu view by hand and turns a tap on it into a pushed share screen. loadView
 * lays out three tagged buttons, each with an icon, and sends their taps through delegate, which
 * points at the menu itself by default. Each goto method passes a screen name to open. open
 * removes the menu view and pushes a screen made by the registry with a copy of the content onto
 * the opener's navigation stack.
 */
#include "screens/microblog/ShareMicBoView.h"

#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "screens/microblog/MicroblogStyle.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"

namespace wandora {

namespace ms = microblog_style;

ShareMicBoView::ShareMicBoView(AppContext& app, const ShareArguments& content)
    : app_(app), content_(content) {}

void ShareMicBoView::loadView() {
  auto menu = std::make_shared<ui::View>(ui::Rect(0, 0, ms::kMenuWidth, ms::kMenuHeight));
  menu->setBackgroundImage(ui::Image::named(ms::kMenuBackground));
  for (int i = 0; i < 3; ++i) {
    auto button = std::make_shared<ui::Button>(
        ui::Rect(0, ms::kMenuTop + ms::kMenuButtonStep * i, ms::kMenuButtonWidth, ms::kMenuButtonHeight));
    button->setTitle(std::string("分享到") + ms::kMenuServices[i]);
    button->setTitleFont(ui::Font::system(12));
    // The service's icon, 20 points, at the left of the title.
    button->setTitleEdgeInsets(ui::EdgeInsets{0, ms::kMenuIconSize + 4, 0, 0});
    auto icon = std::make_shared<ui::ImageView>(
        ui::Rect(3, (ms::kMenuButtonHeight - ms::kMenuIconSize) / 2, ms::kMenuIconSize, ms::kMenuIconSize));
    icon->setImage(ui::Image::named(ms::kServiceIcons[i]));
    // The icon ignores touches so that taps on it still reach the button.
    icon->setUserInteractionEnabled(false);
    button->addSubview(icon);
    button->setTag(i);
    button->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control& sender) {
      // With a null delegate the buttons do nothing. Tag 2, or any tag above it, goes to the
      // NetEase route.
      if (!delegate) return;
      switch (sender.tag()) {
        case 0:
          delegate->gotoSinaMico();
          break;
        case 1:
          delegate->gotoQQMico();
          break;
        default:
          delegate->gotoWyMico();
          break;
      }
    });
    menu->addSubview(button);
    buttons_.push_back(button);
  }
  setView(menu);
}

void ShareMicBoView::gotoSinaMico() {
  open(screens::kSinaSend);
}
void ShareMicBoView::gotoQQMico() {
  open(screens::kQwSend);
}
void ShareMicBoView::gotoWyMico() {
  open(screens::kWySend);
}

void ShareMicBoView::open(const char* screen) {
  auto* opener = content_.opener;
  auto* nav = opener ? opener->navigationController() : nullptr;
  // The menu goes away once a service is chosen.
  if (isViewLoaded()) view()->removeFromSuperview();
  if (!nav) return;
  ShareArguments args = content_;
  nav->pushViewController(app_.registry().make(screen, args), true);
}

}  // namespace wandora
