#pragma once

#include <memory>

#include "screens/common/ScreenArguments.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// What is shared to a microblog: a hotspot (`isHotspot`) or a note, and the
// channel it was reached from when there is one. The share menu and the
// three share screens take it.
struct ShareArguments : ScreenArguments {
  bool isHotspot = false;
  WDRHotspot hotspot;
  WDRNote note;
  std::optional<WDRChannel> channel;
};

// The share menu of a content screen's action bar: the first press shows the
// menu ("ShareMicBoView", opened by name) at the right above the bar, the
// next press hides it. The menu pushes the chosen share screen on the
// content screen's stack. A member of the content screen.
class ShareMenu {
 public:
  // `content.opener` must be the content screen.
  void toggle(AppContext& app, ui::ViewController& screen, const ShareArguments& content, double barHeight);
  bool shown() const;
  void hide();

 private:
  std::shared_ptr<ui::ViewController> menu_;
};

}  // namespace wandora
