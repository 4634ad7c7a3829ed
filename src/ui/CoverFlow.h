#pragma once

#include <vector>

#include "ui/View.h"

namespace ui {

class CoverFlow;

class CoverFlowDelegate {
 public:
  virtual ~CoverFlowDelegate() = default;
  virtual void coverFlowDidSelect(CoverFlow&, int index) { (void)index; }
  virtual void coverFlowDidTapCurrent(CoverFlow&, int index) { (void)index; }
};

// A horizontal strip of pictures with one in front; swipes move the front
// picture, a tap on the front one reports it.
class CoverFlow : public View {
 public:
  using View::View;
  const char* className() const override { return "CoverFlow"; }

  void setImages(std::vector<Image> images);
  const std::vector<Image>& images() const { return images_; }
  int currentIndex() const { return current_; }
  void setCurrentIndex(int index);
  void setDelegate(CoverFlowDelegate* delegate) { delegate_ = delegate; }

  // A swipe by `steps` pictures (negative: to the left).
  void userSwipe(int steps);
  bool handleTap(Point local) override;

 private:
  std::vector<Image> images_;
  int current_ = 0;
  CoverFlowDelegate* delegate_ = nullptr;
};

}  // namespace ui
