#pragma once

#include <memory>
#include <string>

#include "core/WDRImageCache.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"

namespace wandora {

// What a photo page reports to its viewer.
class WDRImageScrollViewDelegate {
 public:
  virtual ~WDRImageScrollViewDelegate() = default;
  // A single tap: true hides the viewer's bars, false shows them.
  virtual void hiddenSomeView(bool hidden) = 0;
};

// One page of the photo viewer: a picture fitted to the page, zoomed with a
// pinch or a double tap, reporting single taps to the viewer. Pages are
// reused for other pictures; a page that moves on stops waiting for its
// download (others waiting for the same picture still get it).
class WDRImageScrollView : public ui::ScrollView, private ui::ScrollViewDelegate {
 public:
  static constexpr const char* kPlaceholder = "img_none.jpg";

  explicit WDRImageScrollView(WDRImageScrollViewDelegate* delegate);
  const char* className() const override { return "WDRImageScrollView"; }

  int index() const { return index_; }
  void setIndex(int index) { index_ = index; }
  // Shows the picture of the text (an address or a local file path).
  void displayImage(const std::string& text);
  void setImageWithURL(const std::string& text, const std::string& placeholder = kPlaceholder);

  // Across a rotation: the picture point at the page's centre (in the
  // picture's own size) and the zoom, 0 when it was the smallest; restored
  // after the page took its new frame, within the new limits and range.
  struct ZoomState {
    ui::Point centre;
    double scale = 0;
  };
  ZoomState zoomStateBeforeRotation() const;
  void restoreZoomState(const ZoomState& state);

  void layoutSubviews() override;
  bool handleTap(ui::Point local) override;
  bool handleDoubleTap(ui::Point local) override;
  bool wantsDoubleTap(ui::Point) const override { return true; }

 private:
  void show(const ui::Image& image);
  void configureForImageSize(ui::Size size);
  // Zoom limits for the picture on a page of the current size.
  void setMaxMinZoomScalesForCurrentBounds();
  ui::View* viewForZooming(ui::ScrollView&) override { return picture_.get(); }
  void scrollViewDidZoom(ui::ScrollView&) override { layoutSubviews(); }

  WDRImageScrollViewDelegate* delegate_;
  std::shared_ptr<ui::ImageView> picture_;
  WDRImageCache::DownloadHandle download_;  // the picture it still waits for
  std::string waitingFor_;
  ui::Size imageSize_;  // the picture's own size
  int index_ = 0;
  bool state_ = true;
  double lastZs_ = 1.0;
};

}  // namespace wandora
