/*
 * Shows a ring of pages in a paging scroll view. With three or more pages, arrange puts the
 * previous, current and next page in three slots and scrolls to the middle slot. When a swipe
 * comes to rest, current_ moves by the slot it landed on and the slots are rebuilt, so scrolling
 * never reaches an end. One or two pages are laid out side by side without wrapping.
 */
#include "screens/common/CycleScrollview.h"

namespace wandora {

CycleScrollview::CycleScrollview(ui::Rect frame) : ui::View(frame) {
  scroll_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, frame.width(), frame.height()));
  scroll_->pagingEnabled = true;
  // Registering as delegate is what makes scrollViewDidEndDecelerating run after each swipe.
  scroll_->setDelegate(this);
  addSubview(scroll_);
}

void CycleScrollview::setPages(std::vector<std::shared_ptr<ui::View>> pages) {
  // The old pages are detached before the vector is replaced, so none stays in the scroll view.
  for (auto& page : pages_)
    page->removeFromSuperview();
  pages_ = std::move(pages);
  current_ = 0;
  for (auto& page : pages_)
    scroll_->addSubview(page);
  arrange();
}

void CycleScrollview::setCurrentPage(int page) {
  if (pages_.empty()) return;
  const int n = static_cast<int>(pages_.size());
  // The double modulo also wraps negative indices: page -1 with 4 pages gives ((-1 % 4) + 4) % 4 =
  // 3.
  current_ = ((page % n) + n) % n;
  arrange();
}

void CycleScrollview::arrange() {
  const double w = frame().width(), h = frame().height();
  const int n = static_cast<int>(pages_.size());
  if (n == 0) return;
  if (n < 3) {
    // Too few pages for a ring: lay them out side by side.
    for (int i = 0; i < n; ++i)
      pages_[static_cast<std::size_t>(i)]->setFrame(ui::Rect(i * w, 0, w, h));
    scroll_->setContentSize(ui::Size{n * w, h});
    scroll_->setContentOffset(ui::Point{current_ * w, 0});
    return;
  }
  // Every page is hidden first and only the three slotted pages are shown again, so pages outside
  // the slots stay out of view.
  for (auto& page : pages_)
    page->setHidden(true);
  // For example, 5 pages with current_ 0 give slots 4, 0, 1.
  const int slots[3] = {(current_ + n - 1) % n, current_, (current_ + 1) % n};
  for (int slot = 0; slot < 3; ++slot) {
    auto& page = pages_[static_cast<std::size_t>(slots[slot])];
    page->setFrame(ui::Rect(slot * w, 0, w, h));
    page->setHidden(false);
  }
  scroll_->setContentSize(ui::Size{3 * w, h});
  scroll_->setContentOffset(ui::Point{w, 0});
}

void CycleScrollview::scrollViewDidEndDecelerating(ui::ScrollView& scroll) {
  const int n = static_cast<int>(pages_.size());
  if (n == 0) return;
  if (n >= 3) {
    const int slot = scroll.currentPage();
    // Landing in slot 0 is a swipe back and slot 2 a swipe forward; slot 1 leaves current_ as it
    // is. arrange then recentres on the middle slot.
    if (slot == 0) current_ = (current_ + n - 1) % n;
    if (slot == 2) current_ = (current_ + 1) % n;
    arrange();
  } else {
    // In the flat layout the scroll view's page is the page index itself.
    current_ = scroll.currentPage();
  }
  if (onRest) onRest(current_);
}

}  // namespace wandora
