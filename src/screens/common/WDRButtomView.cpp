#include "screens/common/WDRButtomView.h"

namespace wandora {

WDRButtomView::WDRButtomView(ui::Rect frame, std::vector<std::string> titleArray,
                             std::vector<std::string> imageArray, int housed)
    : ui::View(frame),
      titleArray_(std::move(titleArray)),
      imageArray_(std::move(imageArray)),
      housed_(housed) {
  setBackgroundImage(ui::Image::named("maintab_toolbar_bg.png"));
  if (titleArray_.empty()) return;
  const double width = frame.width() / static_cast<double>(titleArray_.size());
  for (std::size_t i = 0; i < titleArray_.size(); ++i) {
    auto button =
        std::make_shared<ui::Button>(ui::Rect(static_cast<double>(i) * width, 0, width, frame.height()));
    button->setTitle(titleArray_[i]);
    button->setTitleFont(ui::Font::boldSystem(12));
    std::string icon = i < imageArray_.size() ? imageArray_[i] : std::string();
    if (housed_ == 1 && titleArray_[i] == "收藏") icon = kHousedImage;
    button->setImage(ui::Image::named(icon));
    button->setImageEdgeInsets(ui::EdgeInsets{-12, 0, 0, 0});
    button->setTitleEdgeInsets(ui::EdgeInsets{26, 0, 0, 0});
    button->setTag(static_cast<int>(i));
    button->addTarget(ui::ControlEvent::TouchUpInside,
                      [this](ui::Control& sender) { tapped(static_cast<ui::Button&>(sender)); });
    addSubview(button);
    buttons_.push_back(button);
  }
}

void WDRButtomView::tapped(ui::Button& button) {
  if (!buttomDelegate) return;
  const std::string title = button.titleFor(ui::ControlState::Normal);
  if (title == "导航") {
    buttomDelegate->toNavMap();
  } else if (title == "讲解") {
    buttomDelegate->showPlayerView();
  } else if (title == "收藏") {
    buttomDelegate->putInHouse(button);
  } else if (title == "分享") {
    buttomDelegate->shareMicBo();
  } else if (title == "位置") {
    buttomDelegate->showHotspotMap();
  }
}

}  // namespace wandora
