#pragma once

#include <memory>
#include <vector>

#include "ui/Label.h"
#include "ui/NavigationItem.h"

namespace ui {

// The 44-point bar of a navigation stack: back or left item, title (or title
// view) centred, right item. Rebuilt whenever the top item changes.
class NavigationBar : public View {
 public:
  static constexpr double kHeight = 44;
  NavigationBar();
  const char* className() const override { return "NavigationBar"; }

  const Color& tintColor() const { return tint_; }
  void setTintColor(const Color& color);

  // Items of the stack, bottom first; the bar shows the last one.
  void setItems(std::vector<NavigationItem*> items);
  // The platform's back button was tapped.
  std::function<void()> onBack;

  // The views currently shown for the top item (null when absent).
  View* leftView() const { return left_.get(); }
  View* rightView() const { return right_.get(); }
  View* titleView() const { return title_.get(); }

  void layoutSubviews() override;

 private:
  void rebuild();

  Color tint_ = rgb(0, 122, 80);
  std::vector<NavigationItem*> items_;
  std::shared_ptr<View> left_, right_, title_;
};

}  // namespace ui
