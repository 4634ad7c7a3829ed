#pragma once

#include <memory>
#include <string>

#include "ui/Label.h"

namespace ui {

// The transient message box: the text in white Arial 12, centred, wrapped to
// 200 points, on black with radius-6 corners, 60 points wider and 20 higher
// than the text, centred on the screen. It does not take touches.
class SuggestionView : public View {
 public:
  static constexpr double kTextWidth = 200;
  static constexpr double kFadeSeconds = 0.25;
  static constexpr double kOpacity = 0.8;

  explicit SuggestionView(const std::string& text);
  const char* className() const override { return "SuggestionView"; }
  const Label& label() const { return *label_; }

  // Fades in, stays `seconds`, fades out and removes itself.
  void run(double seconds);

 private:
  std::shared_ptr<Label> label_;
};

}  // namespace ui
