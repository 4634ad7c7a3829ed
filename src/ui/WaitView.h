#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/ActivityIndicator.h"
#include "ui/Label.h"

namespace ui {

// The modal busy indicator: covers the screen (taps go nowhere) with a dark
// rounded box holding a spinner, an optional text and an optional tip.
class WaitView : public View {
 public:
  WaitView();
  const char* className() const override { return "WaitView"; }

  void setText(const std::optional<std::string>& text);
  void setTip(const std::optional<std::string>& tip);
  const Label& textLabel() const { return *text_; }
  const Label& tipLabel() const { return *tip_; }
  const View& box() const { return *box_; }
  bool handleTap(Point) override { return true; }

 private:
  void relayout();
  std::shared_ptr<View> box_;
  std::shared_ptr<ActivityIndicator> spinner_;
  std::shared_ptr<Label> text_, tip_;
};

}  // namespace ui
