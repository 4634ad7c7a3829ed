#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Animation.h"
#include "ui/ImageView.h"
#include "ui/PageControl.h"

namespace wandora {

// The city picture carousel: one picture at a time with page dots, changed
// by its owner's timer or by a horizontal swipe. The first touch stops the
// timer for good, so after it the pictures change only by swiping.
class WDRImageView : public ui::View {
 public:
  explicit WDRImageView(ui::Rect frame);
  const char* className() const override { return "WDRImageView"; }

  // The picture paths (as stored on the server), in order.
  void setImages(std::vector<std::string> images);
  // Shows picture `index`: the local copy when there is one, else the web
  // picture through the image cache.
  void setImage(int index);
  void setPageControl();
  void beginAnimation(ui::ViewTransition direction);
  // Stops the owner's automatic change timer.
  void setItimer(std::function<void()> stopTimer) { stopTimer_ = std::move(stopTimer); }
  // The picture's height follows its aspect ratio at the full width.
  void setIsSized(bool sized) { isSized_ = sized; }

  // The automatic change: the next picture, pushed in from the right.
  void showNext();
  void showPrevious();

  bool dragBegan(ui::Point local, ui::Point firstMove) override;
  void dragMoved(ui::Point local, double fingerDx, double fingerDy) override;
  void dragEnded(bool cancelled) override;

 private:
  std::vector<std::string> images_;
  int i_ = 0;
  bool isSized_ = false;
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::PageControl> pageControl_;
  std::function<void()> stopTimer_;
  double swipeDx_ = 0;
  bool changedThisTouch_ = false;
};

}  // namespace wandora
