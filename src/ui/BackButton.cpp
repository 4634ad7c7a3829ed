/*
 * Builds the back button and sets it as the left bar item of a screen; the one-argument form
 * passes the general form an action that pops the navigation stack.
 */
#include "ui/BackButton.h"

#include "ui/NavigationController.h"

namespace ui {

std::shared_ptr<Button> BackButton::install(ViewController& screen) {
  // The weak reference keeps the tap handler from holding the screen alive; once the screen is
  // gone, or has no navigation controller, a tap does nothing.
  std::weak_ptr<ViewController> weak = screen.weak_from_this();
  return install(screen, [weak] {
    auto self = weak.lock();
    if (!self) return;
    if (auto* nav = self->navigationController()) nav->popViewController(true);
  });
}

std::shared_ptr<Button> BackButton::install(ViewController& screen, std::function<void()> back) {
  auto button = make<Button>(Rect(0, 0, kWidth, kHeight));
  button->setBackgroundImage(Image::named(kImage));
  button->setTitle(kTitle);
  button->setTitleFont(Font::boldSystem(14));
  button->addTarget(ControlEvent::TouchUpInside, [back = std::move(back)](Control&) { back(); });
  screen.navigationItem().setLeftBarButtonItem(BarButtonItem::withView(button));
  return button;
}

}  // namespace ui
