/*
 * Maintains parallel title and image vectors, with one image slot per title, plus a selected index
 * of -1 for none. Every mutator calls changed() after updating state, and a tap maps the x
 * position onto equal-width segments.
 */
#include "ui/SegmentedControl.h"

#include <algorithm>

namespace ui {

void SegmentedControl::insertSegment(const std::string& title, std::size_t index) {
  // An index past the end appends; for example, with 3 segments, index 10 becomes 3.
  index = std::min(index, titles_.size());
  titles_.insert(titles_.begin() + static_cast<std::ptrdiff_t>(index), title);
  images_.insert(images_.begin() + static_cast<std::ptrdiff_t>(index), Image());
  changed();
}

void SegmentedControl::setImage(const Image& image, std::size_t index) {
  // at() throws for an index with no segment, rather than growing the vector.
  images_.at(index) = image;
  changed();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  selected_ = index;
  changed();
}

void SegmentedControl::setTintColor(const Color& color) {
  tint_ = color;
  changed();
}

bool SegmentedControl::handleTap(Point local) {
  if (!enabled() || titles_.empty() || frame().width() <= 0) return true;
  const double segment = frame().width() / static_cast<double>(titles_.size());
  // With a width of 300 and 3 segments, each segment is 100 wide, so x = 250 gives segment 2;
  // points beyond either edge clamp to the first or last segment.
  const int index = std::clamp(static_cast<int>(local.x / segment), 0, static_cast<int>(titles_.size()) - 1);
  selected_ = index;
  changed();
  sendActions(ControlEvent::ValueChanged);
  // The reset happens after actions are sent, so handlers still see the tapped index.
  if (momentary) setSelectedSegmentIndex(-1);
  return true;
}

}  // namespace ui
