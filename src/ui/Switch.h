#pragma once

#include "ui/Control.h"

namespace ui {

// An on/off switch (79 x 27 points); a tap flips it and sends ValueChanged.
class Switch : public Control {
 public:
  explicit Switch(Point origin = {}) : Control(Rect(origin.x, origin.y, 79, 27)) {}
  const char* className() const override { return "Switch"; }

  bool isOn() const { return on_; }
  void setOn(bool on) {
    on_ = on;
    changed();
  }
  bool handleTap(Point) override {
    if (!enabled()) return true;
    setOn(!on_);
    sendActions(ControlEvent::ValueChanged);
    return true;
  }

 private:
  bool on_ = false;
};

}  // namespace ui
