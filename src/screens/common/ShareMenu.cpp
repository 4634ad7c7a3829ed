#include "screens/common/ShareMenu.h"

#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"

namespace wandora {

bool ShareMenu::shown() const {
  return menu_ && menu_->isViewLoaded() && menu_->view()->superview() != nullptr;
}

void ShareMenu::hide() {
  if (shown()) menu_->view()->removeFromSuperview();
}

void ShareMenu::toggle(AppContext& app, ui::ViewController& screen, const ShareArguments& content,
                       double barHeight) {
  if (shown()) return hide();
  menu_ = app.registry().make(screens::kShareMicBo, content);
  if (!menu_) return;
  auto menuView = menu_->view();
  const auto bounds = screen.view()->bounds();
  const auto size = menuView->frame().size;
  menuView->setFrame(ui::Rect(bounds.size.width - size.width - 4,
                              bounds.size.height - barHeight - size.height, size.width, size.height));
  screen.view()->addSubview(menuView);
}

}  // namespace wandora
