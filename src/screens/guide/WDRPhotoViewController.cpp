/*
 * Pictures are shown one per page in a horizontal pager, and only the pages near view exist.
 * tilePages runs on load, on every scroll and after a rotation. It moves pages that left view into
 * recycled_ and reuses them for pages coming into view. The pager is wider than the screen by a
 * padding on each side, and each page is inset by that padding. willRotate records where the user
 * was, and willAnimateRotation re-lays the pages and scrolls back there.
 */
#include "screens/guide/WDRPhotoViewController.h"

#include <algorithm>
#include <cmath>

#include "screens/guide/GuideStyle.h"
#include "ui/BarButtonItem.h"
#include "ui/Window.h"

namespace wandora {

namespace gs = guide_style;

WDRPhotoViewController::WDRPhotoViewController(const PhotoArguments& args)
    : imageArray_(args.pictures), chosen_(args.chosen), value_(args.value), firstIndex_(args.index) {
  wantsFullScreenLayout = true;
}

void WDRPhotoViewController::viewDidLoad() {
  auto root = view();
  root->setBackgroundColor(ui::kBlack);
  // Built at the size it is shown at: the whole screen.
  root->setFrame(ui::Window::main().screenBounds());
  const auto bounds = root->bounds();
  // Example: with a padding of 10 on a 320-wide screen the pager spans 340 starting at x −10. Page
  // i then sits at 340·i + 10 with width 320, so each page fills the screen and neighbours are 20
  // apart.
  paging_ =
      std::make_shared<ui::ScrollView>(ui::Rect(bounds.x() - gs::kPhotoPagePadding, bounds.y(),
                                                bounds.width() + 2 * gs::kPhotoPagePadding, bounds.height()));
  paging_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  paging_->pagingEnabled = true;
  paging_->showsHorizontalScrollIndicator = false;
  paging_->showsVerticalScrollIndicator = false;
  paging_->setBackgroundColor(ui::kBlack);
  const double pageWidth = paging_->bounds().width();
  // One pager width per picture; paging snaps to these widths.
  paging_->setContentSize(
      ui::Size{pageWidth * static_cast<double>(imageArray_.size()), paging_->bounds().height()});
  paging_->setDelegate(this);
  root->addSubview(paging_);

  toolbar_ = std::make_shared<ui::Toolbar>(ui::Rect(0, 0, bounds.width(), gs::kPhotoToolbarHeight));
  toolbar_->setBackgroundColor(ui::kBlack);
  std::vector<std::shared_ptr<ui::BarButtonItem>> items = {
      ui::BarButtonItem::withTitle("返回", [this] { close(); })};
  // Only choose mode (value 1) gets the spaced confirm button; otherwise the bar holds just the
  // button that dismisses.
  if (value_ == 1) {
    items.push_back(ui::BarButtonItem::fixedSpace(gs::kPhotoChooseSpace));
    items.push_back(ui::BarButtonItem::withTitle("确定", [this] { choose(); }));
  }
  toolbar_->setItems(std::move(items));

  const int count = static_cast<int>(imageArray_.size());
  // Index 0 needs no scroll, and an index outside the list is ignored, so the viewer opens on the
  // first picture.
  if (firstIndex_ > 0 && firstIndex_ < count)
    paging_->setContentOffset(ui::Point{pageWidth * firstIndex_, 0});
  tilePages();
  // Added after the pager so the bar lies above the pages, then hidden, so the viewer opens with
  // no bar.
  root->addSubview(toolbar_);
  hiddenSomeView(true);
}

void WDRPhotoViewController::tilePages() {
  const auto visibleBounds = paging_->bounds();
  const double width = visibleBounds.width();
  const int count = static_cast<int>(imageArray_.size());
  if (width <= 0 || count == 0) return;
  // The bounds origin is the scroll position. Example: width 340 and x 500 give first 1 and last
  // floor(839/340) = 2. At x 680 both are 2, because the −1 keeps an exactly aligned page from
  // pulling in the next one.
  const int first = std::clamp(static_cast<int>(std::floor(visibleBounds.x() / width)), 0, count - 1);
  const int last = std::clamp(
      static_cast<int>(std::floor((visibleBounds.x() + visibleBounds.width() - 1) / width)), 0, count - 1);

  // Pages wholly outside first..last leave the pager and wait in recycled_.
  for (auto it = visible_.begin(); it != visible_.end();) {
    if ((*it)->index() < first || (*it)->index() > last) {
      (*it)->removeFromSuperview();
      recycled_.push_back(*it);
      it = visible_.erase(it);
    } else {
      ++it;
    }
  }
  for (int index = first; index <= last; ++index) {
    const bool shown = std::any_of(visible_.begin(), visible_.end(),
                                   [index](const auto& page) { return page->index() == index; });
    if (shown) continue;
    // A recycled page is reused before a new one is built; a new page gets this controller as its
    // delegate.
    std::shared_ptr<WDRImageScrollView> page;
    if (!recycled_.empty()) {
      page = recycled_.back();
      recycled_.pop_back();
    } else {
      page = std::make_shared<WDRImageScrollView>(this);
    }
    page->setIndex(index);
    page->setFrame(frameForPage(index));
    paging_->addSubview(page);
    page->displayImage(imageArray_[static_cast<std::size_t>(index)]);
    visible_.push_back(page);
  }
}

ui::Rect WDRPhotoViewController::frameForPage(int index) const {
  const auto bounds = paging_->bounds();
  return ui::Rect(bounds.width() * index + gs::kPhotoPagePadding, bounds.y(),
                  bounds.width() - 2 * gs::kPhotoPagePadding, bounds.height());
}

void WDRPhotoViewController::hiddenSomeView(bool hidden) {
  // The bar shows only while the phone is upright.
  toolbar_->setHidden(hidden || ui::isLandscape(interfaceOrientation()));
}

bool WDRPhotoViewController::shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation) {
  // Not loaded yet: it starts with its bar hidden.
  return !toolbar_ || toolbar_->hidden();
}

void WDRPhotoViewController::willRotateToInterfaceOrientation(ui::InterfaceOrientation, double) {
  const double width = paging_->bounds().width();
  const double offset = paging_->contentOffset().x;
  if (width <= 0) return;
  // A bounce past the first page leaves a negative offset. It is kept as a negative fraction of
  // page 0, so the same overscroll comes back after turning.
  if (offset < 0) {
    firstVisiblePageIndexBeforeRotation_ = 0;
    percentScrolledIntoFirstVisiblePage_ = offset / width;
  } else {
    // Example: width 340 and offset 510 give page 1 and fraction 0.5. After turning to width 500,
    // the offset becomes (1 + 0.5) × 500 = 750.
    firstVisiblePageIndexBeforeRotation_ = static_cast<int>(std::floor(offset / width));
    percentScrolledIntoFirstVisiblePage_ = (offset - firstVisiblePageIndexBeforeRotation_ * width) / width;
  }
}

void WDRPhotoViewController::willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation to, double) {
  // The view already has its new size, and the pager followed it.
  const double screenWidth = view()->bounds().width();
  toolbar_->setFrame(ui::Rect(
      0, 0, screenWidth, ui::isLandscape(to) ? gs::kPhotoLandscapeToolbarHeight : gs::kPhotoToolbarHeight));
  const auto bounds = paging_->bounds();
  paging_->setContentSize(
      ui::Size{bounds.width() * static_cast<double>(imageArray_.size()), bounds.height()});
  // Each page's zoom is read before its new frame is set and put back afterwards, so the frame
  // change does not lose it.
  for (auto& page : visible_) {
    const auto kept = page->zoomStateBeforeRotation();
    page->setFrame(frameForPage(page->index()));
    page->restoreZoomState(kept);
  }
  paging_->setContentOffset(ui::Point{
      (firstVisiblePageIndexBeforeRotation_ + percentScrolledIntoFirstVisiblePage_) * bounds.width(), 0});
  // Adds any pages the new size brings into view.
  tilePages();
}

void WDRPhotoViewController::close() {
  dismissModalViewController(true);
}

void WDRPhotoViewController::choose() {
  const int count = static_cast<int>(imageArray_.size());
  // currentPage is clamped to the list. With no pictures, or with no callback, nothing is passed
  // on, but the viewer dismisses either way.
  const int page = std::clamp(paging_->currentPage(), 0, std::max(0, count - 1));
  if (chosen_ && count > 0) chosen_(imageArray_[static_cast<std::size_t>(page)]);
  dismissModalViewController(true);
}

}  // namespace wandora
