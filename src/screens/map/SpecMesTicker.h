#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "screens/common/ScreenLifetime.h"
#include "server/WDRSpecMes.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/View.h"

namespace wandora {

// The map tab's ticker of special messages: every five seconds the next
// message's title runs from the right edge out to the left in five seconds;
// after the last one the ticker hides. Touching it opens the message shown
// last. Its timer belongs to the screen's lifetime.
class SpecMesTicker : public ui::View {
 public:
  static constexpr double kHeight = 25;
  static constexpr double kPause = 5;
  static constexpr double kRun = 5;
  static constexpr double kStartX = 320;
  static constexpr double kFontSize = 15;

  SpecMesTicker(ui::Rect frame, ScreenLifetime& lifetime);
  const char* className() const override { return "SpecMesTicker"; }

  // Starts over with these messages (none: the ticker stays hidden).
  void start(std::vector<WDRSpecMes> messages);
  void stop();

  // The message the traveller touched.
  std::function<void(const WDRSpecMes&)> onOpen;

 private:
  void next();

  ScreenLifetime& lifetime_;
  std::vector<WDRSpecMes> specs_;
  std::size_t numb_ = 0;
  std::uint64_t timer_ = 0;
  std::shared_ptr<ui::Label> label_;
  std::shared_ptr<ui::Button> touch_;
};

}  // namespace wandora
