/*
 * Keeps the front-picture index inside the image list and turns swipes and taps into delegate
 * calls.
 */
#include "ui/CoverFlow.h"

#include <algorithm>

namespace ui {

void CoverFlow::setImages(std::vector<Image> images) {
  images_ = std::move(images);
  // Example: a front index of 5 with three new images becomes 2; an empty list resets it to 0.
  current_ = images_.empty() ? 0 : std::clamp(current_, 0, static_cast<int>(images_.size()) - 1);
  changed();
}

void CoverFlow::setCurrentIndex(int index) {
  if (images_.empty()) return;
  current_ = std::clamp(index, 0, static_cast<int>(images_.size()) - 1);
  changed();
}

void CoverFlow::userSwipe(int steps) {
  if (images_.empty()) return;
  const int before = current_;
  setCurrentIndex(current_ + steps);
  // The delegate hears only real moves, so a swipe past either end stays silent.
  if (current_ != before && delegate_) delegate_->coverFlowDidSelect(*this, current_);
}

bool CoverFlow::handleTap(Point local) {
  if (images_.empty()) return View::handleTap(local);
  // The front picture takes the middle third; the sides step towards the tap.
  const double third = frame().width() / 3;
  if (local.x < third)
    userSwipe(-1);
  else if (local.x >= 2 * third)
    userSwipe(1);
  else if (delegate_)
    delegate_->coverFlowDidTapCurrent(*this, current_);
  return true;
}

}  // namespace ui
