#include "screens/guide/WDRImageScrollView.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "core/WDRImageCache.h"
#include "core/WDRSysConfig.h"
#include "screens/common/ImageBinding.h"
#include "screens/guide/GuideStyle.h"
#include "ui/Animation.h"
#include "ui/Window.h"

namespace wandora {

namespace gs = guide_style;

namespace {

bool isFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

WDRImageScrollView::WDRImageScrollView(WDRImageScrollViewDelegate* delegate) : delegate_(delegate) {
  showsHorizontalScrollIndicator = false;
  showsVerticalScrollIndicator = false;
  bounces = true;
  setDelegate(this);
  setBackgroundColor(ui::kBlack);
  setAccessibilityLabel("照片");
}

void WDRImageScrollView::displayImage(const std::string& text) {
  if (picture_) picture_->removeFromSuperview();
  picture_ = std::make_shared<ui::ImageView>(ui::Image::named(kPlaceholder));
  addSubview(picture_);
  setImageWithURL(text, kPlaceholder);
}

void WDRImageScrollView::setImageWithURL(const std::string& text, const std::string& placeholder) {
  show(ui::Image::named(placeholder.empty() ? kPlaceholder : placeholder));
  // Asked again for the picture it waits for (a page paged out and back):
  // the running request brings it.
  if (download_ && text == waitingFor_) return;
  WDRImageCache::cancel(download_);
  download_ = {};
  waitingFor_ = text;
  const auto name = lastPathComponent(text);
  if (name.empty() || name == "(null)") return;
  if (isFile(text)) {
    show(ui::Image::fromFile(text));
    return;
  }
  if (auto local = WDRSysConfig::getImagePath(text); local && isFile(*local)) {
    show(ui::Image::fromFile(*local));
    return;
  }
  if (!WDRImageCache::isValidURL(text)) return;
  auto plan = WDRImageCache::plan(text, WDRImageCache::Key::Ordinary);
  if (plan.action == WDRImageCache::Plan::Action::ShowCached) {
    show(toImage(plan.picture));
    return;
  }
  if (plan.action != WDRImageCache::Plan::Action::Download) return;
  // A page reused for another picture cancels this wait first, so only the
  // picture it waits for arrives here.
  download_ = WDRImageCache::download(
      text, WDRImageCache::Key::Ordinary,
      [weak = std::weak_ptr<ui::View>(shared_from_this()), text](const CachedPicture& picture) {
        auto self = std::static_pointer_cast<WDRImageScrollView>(weak.lock());
        if (!self || self->waitingFor_ != text) return;
        self->download_ = {};
        if (!picture.empty()) self->show(toImage(picture));
      });
}

void WDRImageScrollView::show(const ui::Image& image) {
  if (!picture_) {
    picture_ = std::make_shared<ui::ImageView>();
    addSubview(picture_);
  }
  // Back to the picture's own size before measuring the new one.
  minimumZoomScale = std::min(minimumZoomScale, 1.0);
  maximumZoomScale = std::max(maximumZoomScale, 1.0);
  setZoomScale(1.0);
  picture_->setImage(image);
  auto size = image.size();
  if (size.width <= 0 || size.height <= 0) size = ui::Size{gs::kPhotoFitWidth, gs::kPhotoFitHeight};
  picture_->setFrame(ui::Rect(0, 0, size.width, size.height));
  configureForImageSize(size);
}

void WDRImageScrollView::configureForImageSize(ui::Size size) {
  imageSize_ = size;
  setContentSize(size);
  setMaxMinZoomScalesForCurrentBounds();
  setZoomScale(minimumZoomScale);
  layoutSubviews();
}

void WDRImageScrollView::setMaxMinZoomScalesForCurrentBounds() {
  if (imageSize_.width <= 0 || imageSize_.height <= 0) return;
  // At the smallest zoom the picture fits the screen below the status bar:
  // 320 x 460 upright, 480 x 300 on its side.
  const auto area = ui::Window::main().applicationFrame().size;
  double minimum = std::min(area.width / imageSize_.width, area.height / imageSize_.height);
  const double maximum = gs::kPhotoMaximumZoom / gs::kScreenScale;
  if (minimum > maximum) minimum = maximum;
  minimumZoomScale = minimum;
  maximumZoomScale = maximum;
}

WDRImageScrollView::ZoomState WDRImageScrollView::zoomStateBeforeRotation() const {
  ZoomState state;
  if (!picture_) return state;
  const double scale = zoomScale() > 0 ? zoomScale() : 1;
  const auto visible = bounds();
  const auto pictureFrame = picture_->frame();
  state.centre =
      ui::Point{(visible.midX() - pictureFrame.x()) / scale, (visible.midY() - pictureFrame.y()) / scale};
  // Within one single-precision step of the smallest zoom counts as the
  // smallest: the page then fits the picture to its new size.
  state.scale = zoomScale() <= minimumZoomScale + std::numeric_limits<float>::epsilon() ? 0 : zoomScale();
  return state;
}

void WDRImageScrollView::restoreZoomState(const ZoomState& state) {
  if (!picture_) return;
  setMaxMinZoomScalesForCurrentBounds();
  setZoomScale(std::clamp(state.scale, minimumZoomScale, maximumZoomScale));
  layoutSubviews();
  const auto pictureFrame = picture_->frame();
  const auto page = bounds().size;
  const ui::Point wanted{state.centre.x * zoomScale() + pictureFrame.x() - page.width / 2,
                         state.centre.y * zoomScale() + pictureFrame.y() - page.height / 2};
  const ui::Point most = maximumOffset();
  setContentOffset(ui::Point{std::clamp(wanted.x, 0.0, std::max(0.0, most.x)),
                             std::clamp(wanted.y, 0.0, std::max(0.0, most.y))});
}

void WDRImageScrollView::layoutSubviews() {
  if (!picture_) return;
  // A picture smaller than the page sits in its middle.
  auto frame = picture_->frame();
  const auto page = bounds().size;
  const double x = frame.width() < page.width ? (page.width - frame.width()) / 2 : 0;
  const double y = frame.height() < page.height ? (page.height - frame.height()) / 2 : 0;
  if (frame.x() != x || frame.y() != y) picture_->setFrame(ui::Rect(x, y, frame.width(), frame.height()));
}

bool WDRImageScrollView::handleTap(ui::Point) {
  state_ = !state_;
  if (delegate_) delegate_->hiddenSomeView(state_);
  return true;
}

bool WDRImageScrollView::handleDoubleTap(ui::Point local) {
  if (!picture_) return true;
  if (zoomScale() > gs::kPhotoZoomBackAbove) {
    setZoomScale(lastZs_, true);
    return true;
  }
  lastZs_ = zoomScale();
  // The tapped point in the picture's own (unzoomed) coordinates.
  const auto pictureFrame = picture_->frame();
  const double scale = zoomScale() > 0 ? zoomScale() : 1;
  const ui::Point at{(local.x - pictureFrame.x()) / scale, (local.y - pictureFrame.y()) / scale};
  const double width = bounds().width() / gs::kPhotoDoubleTapFraction;
  const double height = bounds().height() / gs::kPhotoDoubleTapFraction;
  zoomToRect(ui::Rect(std::max(0.0, at.x - width / 2), std::max(0.0, at.y - height / 2), width, height),
             true);
  return true;
}

}  // namespace wandora
