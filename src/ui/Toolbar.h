#pragma once

#include <memory>
#include <vector>

#include "ui/BarButtonItem.h"
#include "ui/View.h"

namespace ui {

// A bar of items laid out left to right; flexible spaces share the room left.
class Toolbar : public View {
 public:
  explicit Toolbar(Rect frame = Rect(0, 0, 320, 44)) : View(frame) { setBackgroundColor(rgb(30, 30, 30)); }
  const char* className() const override { return "Toolbar"; }

  const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<BarButtonItem>> items);
  void layoutSubviews() override;

 private:
  std::vector<std::shared_ptr<BarButtonItem>> items_;
  std::vector<std::shared_ptr<View>> itemViews_;
};

// The view that shows an item in a bar: its custom view, or a button made for it.
std::shared_ptr<View> viewForBarItem(BarButtonItem& item, double barHeight);

}  // namespace ui
