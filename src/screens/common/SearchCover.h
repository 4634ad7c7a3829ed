#pragma once

#include <functional>
#include <memory>

#include "ui/Button.h"

namespace wandora {

// A button laid over a screen's content while the user types a search: a
// touch on it ends the typing (the keyboard closes) and takes the cover
// away, so the rows under it cannot be chosen by mistake meanwhile.
class SearchCover {
 public:
  // `tint` colours the cover (clear by default); `onTouch` runs after the
  // cover went, for screens that also end their search mode.
  explicit SearchCover(ui::Color tint = ui::kClear, std::function<void()> onTouch = {});

  // Lays the cover over `frame` of `host` (above its other subviews).
  void show(ui::View& host, const ui::Rect& frame);
  void hide();
  bool isShown() const { return button_->superview() != nullptr; }

 private:
  std::shared_ptr<ui::Button> button_;
  std::function<void()> onTouch_;
};

}  // namespace wandora
