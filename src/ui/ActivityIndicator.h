/*
 * A busy-spinner view whose state is a single flag. It starts hidden; starting makes it visible,
 * stopping hides it only when hidesWhenStopped is set, and each of the two calls changed()
 * afterwards.
 */
#pragma once

#include "ui/View.h"

namespace ui {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

// A busy spinner (20 x 20 points, 37 x 37 when large).
class ActivityIndicator : public View {
 public:
  explicit ActivityIndicator(ActivityIndicatorStyle style = ActivityIndicatorStyle::White) : style_(style) {
    const double side = style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20;
    setFrame(Rect(0, 0, side, side));
    setHidden(true);
  }
  const char* className() const override { return "ActivityIndicator"; }

  ActivityIndicatorStyle style() const { return style_; }
  bool isAnimating() const { return animating_; }
  void startAnimating() {
    animating_ = true;
    setHidden(false);
    changed();
  }
  void stopAnimating() {
    animating_ = false;
    // Turning hidesWhenStopped off leaves the stopped spinner on screen.
    if (hidesWhenStopped) setHidden(true);
    changed();
  }
  bool hidesWhenStopped = true;

 private:
  ActivityIndicatorStyle style_;
  bool animating_ = false;
};

}  // namespace ui
