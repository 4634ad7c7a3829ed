#include "ui/BackButton.h"

#include "ui/NavigationController.h"

namespace ui {

std::shared_ptr<Button> BackButton::install(ViewController& screen) {
  auto button = make<Button>(Rect(0, 0, kWidth, kHeight));
  button->setBackgroundImage(Image::named(kImage));
  button->setTitle(kTitle);
  button->setTitleFont(Font::boldSystem(14));
  std::weak_ptr<ViewController> weak = screen.weak_from_this();
  button->addTarget(ControlEvent::TouchUpInside, [weak](Control&) {
    auto self = weak.lock();
    if (!self) return;
    if (auto* nav = self->navigationController()) nav->popViewController(true);
  });
  screen.navigationItem().setLeftBarButtonItem(BarButtonItem::withView(button));
  return button;
}

}  // namespace ui
