#include "screens/guide/WDRImageView.h"

#include <cmath>
#include <filesystem>

#include "core/WDRSysConfig.h"
#include "screens/common/ImageBinding.h"
#include "screens/guide/GuideStyle.h"

namespace wandora {

namespace gs = guide_style;

WDRImageView::WDRImageView(ui::Rect frame) : ui::View(frame) {
  setClipsToBounds(true);
  picture_ = std::make_shared<ui::ImageView>(bounds());
  addSubview(picture_);
}

void WDRImageView::setImages(std::vector<std::string> images) {
  images_ = std::move(images);
  i_ = 0;
}

void WDRImageView::setImage(int index) {
  if (index < 0 || index >= static_cast<int>(images_.size())) return;
  const auto& path = images_[static_cast<std::size_t>(index)];
  auto local = WDRSysConfig::getImagePath(path);
  std::error_code error;
  if (local && std::filesystem::exists(*local, error)) {
    auto image = ui::Image::fromFile(*local);
    // The view no longer waits for a web picture: one still coming for an
    // earlier index is not shown over this one.
    picture_->setImageURL("", image);
    if (isSized_) {
      auto size = image.size();
      if (size.width > 0)
        picture_->setFrame(ui::Rect(0, 0, gs::kCarouselWidth, gs::kCarouselWidth * size.height / size.width));
    }
  } else {
    setImageWithURL(picture_, WDRSysConfig::getWebDimg().value_or("") + path,
                    ui::Image::named(gs::kPicturePlaceholder));
  }
  i_ = index;
  if (pageControl_) pageControl_->setCurrentPage(index);
}

void WDRImageView::setPageControl() {
  if (pageControl_) pageControl_->removeFromSuperview();
  pageControl_ = std::make_shared<ui::PageControl>(
      ui::Rect(0, gs::kPageDotsTop, gs::kCarouselWidth, gs::kPageDotsHeight));
  pageControl_->setNumberOfPages(static_cast<int>(images_.size()));
  pageControl_->setCurrentPage(i_);
  addSubview(pageControl_);
}

void WDRImageView::beginAnimation(ui::ViewTransition direction) {
  ui::Animator::current().transition(*picture_, direction, gs::kCarouselTransition, [] {});
}

void WDRImageView::showNext() {
  const int n = static_cast<int>(images_.size());
  if (n == 0) return;
  ui::Animator::current().transition(*picture_, ui::ViewTransition::PushFromRight, gs::kCarouselTransition,
                                     [this, n] { setImage((i_ + 1) % n); });
}

void WDRImageView::showPrevious() {
  const int n = static_cast<int>(images_.size());
  if (n == 0) return;
  ui::Animator::current().transition(*picture_, ui::ViewTransition::PushFromLeft, gs::kCarouselTransition,
                                     [this, n] { setImage((i_ + n - 1) % n); });
}

bool WDRImageView::dragBegan(ui::Point, ui::Point firstMove) {
  // Vertical movements belong to the page around the carousel.
  if (images_.empty() || std::abs(firstMove.x) < std::abs(firstMove.y)) return false;
  swipeDx_ = 0;
  changedThisTouch_ = false;
  return true;
}

void WDRImageView::dragMoved(ui::Point, double fingerDx, double) {
  swipeDx_ += fingerDx;
  if (changedThisTouch_) return;
  if (swipeDx_ <= -gs::kSwipeDistance) {
    changedThisTouch_ = true;
    showNext();
  } else if (swipeDx_ >= gs::kSwipeDistance) {
    changedThisTouch_ = true;
    showPrevious();
  }
}

void WDRImageView::dragEnded(bool) {
  if (stopTimer_) stopTimer_();
}

}  // namespace wandora
