#include "screens/map/SpecMesTicker.h"

#include <algorithm>

#include "ui/Animation.h"
#include "ui/FontMetrics.h"

namespace wandora {

SpecMesTicker::SpecMesTicker(ui::Rect frame, ScreenLifetime& lifetime)
    : ui::View(frame), lifetime_(lifetime) {
  setBackgroundColor(ui::Color{0, 0, 0, 0.5});
  setClipsToBounds(true);
  label_ = std::make_shared<ui::Label>(ui::Rect(kStartX, 0, frame.width(), kHeight));
  label_->setFont(ui::Font::system(kFontSize));
  label_->setTextColor(ui::Color{1, 1, 1, 1});
  label_->setNumberOfLines(1);
  addSubview(label_);
  touch_ = std::make_shared<ui::Button>(bounds());
  touch_->setAutoresizingMask(ui::kFlexibleWidth);
  touch_->setAccessibilityLabel("特别消息");
  touch_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
    if (numb_ > 0 && numb_ <= specs_.size() && onOpen) onOpen(specs_[numb_ - 1]);
  });
  addSubview(touch_);
  setHidden(true);
}

void SpecMesTicker::start(std::vector<WDRSpecMes> messages) {
  stop();
  specs_ = std::move(messages);
  numb_ = 0;
  if (specs_.empty()) return;
  // Shown with its first title, five seconds on.
  timer_ = lifetime_.every(kPause, [this] { next(); });
}

void SpecMesTicker::stop() {
  if (timer_) lifetime_.cancel(timer_);
  timer_ = 0;
  setHidden(true);
}

void SpecMesTicker::next() {
  if (numb_ >= specs_.size()) {
    stop();
    return;
  }
  const std::string title = specs_[numb_].title.value_or("");
  ++numb_;
  setHidden(false);
  label_->setText(title);
  const double width =
      std::max(bounds().width(), ui::FontMetrics::current().textWidth(title, label_->font()));
  label_->setFrame(ui::Rect(kStartX, 0, width, kHeight));
  ui::AnimationOptions linear;
  linear.curve = ui::AnimationCurve::Linear;
  ui::Animator::current().animate(
      kRun, [label = label_, width] { label->setFrame(ui::Rect(-width, 0, width, kHeight)); }, {}, linear);
}

}  // namespace wandora
