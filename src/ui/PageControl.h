#pragma once

#include <algorithm>

#include "ui/Control.h"

namespace ui {

// Dots for the pages of a pager; a tap right or left of the middle moves one
// page and sends ValueChanged.
class PageControl : public Control {
 public:
  using Control::Control;
  const char* className() const override { return "PageControl"; }

  int numberOfPages() const { return pages_; }
  void setNumberOfPages(int pages) {
    pages_ = std::max(0, pages);
    currentPage_ = std::clamp(currentPage_, 0, std::max(0, pages_ - 1));
    changed();
  }
  int currentPage() const { return currentPage_; }
  void setCurrentPage(int page) {
    currentPage_ = std::clamp(page, 0, std::max(0, pages_ - 1));
    changed();
  }
  bool hidesForSinglePage = false;

  bool handleTap(Point local) override {
    if (!enabled() || pages_ == 0) return true;
    setCurrentPage(currentPage_ + (local.x >= frame().width() / 2 ? 1 : -1));
    sendActions(ControlEvent::ValueChanged);
    return true;
  }

 private:
  int pages_ = 0;
  int currentPage_ = 0;
};

}  // namespace ui
