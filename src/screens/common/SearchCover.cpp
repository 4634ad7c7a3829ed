#include "screens/common/SearchCover.h"

#include "ui/Window.h"

namespace wandora {

SearchCover::SearchCover(ui::Color tint, std::function<void()> onTouch)
    : button_(std::make_shared<ui::Button>()), onTouch_(std::move(onTouch)) {
  button_->setBackgroundColor(tint);
  button_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
    hide();
    ui::Window::main().makeFirstResponder(nullptr, nullptr);
    if (onTouch_) onTouch_();
  });
}

void SearchCover::show(ui::View& host, const ui::Rect& frame) {
  button_->setFrame(frame);
  host.addSubview(button_);
}

void SearchCover::hide() {
  button_->removeFromSuperview();
}

}  // namespace wandora
