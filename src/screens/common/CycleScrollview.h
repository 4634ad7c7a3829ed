#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/ScrollView.h"

namespace wandora {

// A paging scroll view whose pages form a ring: the current page always sits
// in the middle slot between its two neighbours, so swiping past the last
// page shows the first and before the first shows the last.
class CycleScrollview : public ui::View, private ui::ScrollViewDelegate {
 public:
  explicit CycleScrollview(ui::Rect frame);
  const char* className() const override { return "CycleScrollview"; }

  void setPages(std::vector<std::shared_ptr<ui::View>> pages);
  int currentPage() const { return current_; }
  void setCurrentPage(int page);
  ui::ScrollView& scrollView() { return *scroll_; }
  // Called with the current page index when a swipe has come to rest.
  std::function<void(int page)> onRest;

 private:
  void arrange();
  void scrollViewDidEndDecelerating(ui::ScrollView&) override;

  std::shared_ptr<ui::ScrollView> scroll_;
  std::vector<std::shared_ptr<ui::View>> pages_;
  int current_ = 0;
};

}  // namespace wandora
