#pragma once

#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

// Segments of equal width, each with a title or an image.
class SegmentedControl : public Control {
 public:
  explicit SegmentedControl(std::vector<std::string> titles = {}) : titles_(std::move(titles)) {
    images_.resize(titles_.size());
  }
  const char* className() const override { return "SegmentedControl"; }

  std::size_t numberOfSegments() const { return titles_.size(); }
  void insertSegment(const std::string& title, std::size_t index);
  void setImage(const Image& image, std::size_t index);
  const std::string& titleAt(std::size_t index) const { return titles_.at(index); }
  const Image& imageAt(std::size_t index) const { return images_.at(index); }
  // -1 when none is selected.
  int selectedSegmentIndex() const { return selected_; }
  void setSelectedSegmentIndex(int index);
  bool momentary = false;
  const Color& tintColor() const { return tint_; }
  void setTintColor(const Color& color);

  // A tap selects the segment under the point and sends ValueChanged.
  bool handleTap(Point local) override;

 private:
  std::vector<std::string> titles_;
  std::vector<Image> images_;
  int selected_ = -1;
  Color tint_ = rgb(120, 130, 145);
};

}  // namespace ui
