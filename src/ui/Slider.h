#pragma once

#include <algorithm>

#include "ui/Control.h"

namespace ui {

// A value between minimum and maximum; a drag along it moves the value.
class Slider : public Control {
 public:
  using Control::Control;
  const char* className() const override { return "Slider"; }

  double value() const { return value_; }
  void setValue(double value) {
    value_ = std::clamp(value, minimum, maximum);
    changed();
  }
  double minimum = 0.0;
  double maximum = 1.0;

  // A finger on the slider drags its thumb.
  bool dragBegan(Point local, Point) override {
    if (!enabled() || !userInteractionEnabled()) return false;
    dragTo(local.x);
    return true;
  }
  void dragMoved(Point local, double, double) override { dragTo(local.x); }
  // The x where the thumb stands for a value.
  double xForValue(double value) const {
    if (maximum <= minimum) return 0;
    return frame().width() * (std::clamp(value, minimum, maximum) - minimum) / (maximum - minimum);
  }

  // The user moved the thumb to x (points in the slider).
  void dragTo(double x) {
    if (!enabled() || frame().width() <= 0) return;
    setValue(minimum + (maximum - minimum) * std::clamp(x / frame().width(), 0.0, 1.0));
    sendActions(ControlEvent::ValueChanged);
  }

 private:
  double value_ = 0.0;
};

}  // namespace ui
