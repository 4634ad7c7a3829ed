#include "screens/common/WDRTableHeaderView.h"

#include <cstdio>

#include "core/WDRBundleCache.h"
#include "ui/Animation.h"

namespace wandora {

WDRTableHeaderView::WDRTableHeaderView(ui::ScrollView& scrollView)
    : ui::View(ui::Rect(0, -kThreshold, scrollView.bounds().size.width, kThreshold)), scrollView_(&scrollView) {
  const double width = scrollView.bounds().size.width;
  title_ = std::make_shared<ui::ImageView>(ui::Rect(25, 15, 40, 40));
  addSubview(title_);
  status_ = std::make_shared<ui::Label>(ui::Rect(0, 20, width, 20));
  status_->setFont(ui::Font::boldSystem(13));
  status_->setTextAlignment(ui::TextAlignment::Center);
  status_->setText(kPullDown);
  addSubview(status_);
  lastUpdated_ = std::make_shared<ui::Label>(ui::Rect(0, 42, width, 18));
  lastUpdated_->setFont(ui::Font::system(12));
  lastUpdated_->setTextAlignment(ui::TextAlignment::Center);
  addSubview(lastUpdated_);
  footer_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, kThreshold));
  footerStatus_ = std::make_shared<ui::Label>(ui::Rect(0, 20, width, 20));
  footerStatus_->setFont(ui::Font::boldSystem(13));
  footerStatus_->setTextAlignment(ui::TextAlignment::Center);
  footerStatus_->setText(kLoadPull);
  footer_->addSubview(footerStatus_);
  footerBusy_ = std::make_shared<ui::ActivityIndicator>(ui::ActivityIndicatorStyle::Gray);
  footerBusy_->setFrame(ui::Rect(25, 25, 20, 20));
  footer_->addSubview(footerBusy_);
  placeFooter(scrollView);
}

std::shared_ptr<WDRTableHeaderView> WDRTableHeaderView::initWithScrollView(ui::ScrollView& scrollView) {
  auto header = std::make_shared<WDRTableHeaderView>(scrollView);
  scrollView.addSubview(header);
  scrollView.addSubview(header->footer_);
  return header;
}

void WDRTableHeaderView::setTitleImage(const std::string& picture) { title_->setImage(ui::Image::named(picture)); }

void WDRTableHeaderView::placeFooter(ui::ScrollView& scrollView) {
  const double height = std::max(scrollView.contentSize().height, scrollView.bounds().size.height);
  footer_->setFrame(ui::Rect(0, height, scrollView.bounds().size.width, kThreshold));
}

void WDRTableHeaderView::setRefreshState(int state) {
  refreshState_ = state;
  status_->setText(state == 1 ? kLoading : state == 2 ? kRelease : kPullDown);
  if (state == 0) refreshLastUpdatedDate();
}

void WDRTableHeaderView::setLoadState(int state) {
  loadState_ = state;
  footerStatus_->setText(state == 1 ? kLoading : state == 2 ? kLoadRelease : kLoadPull);
  if (state == 1) {
    footerBusy_->startAnimating();
  } else {
    footerBusy_->stopAnimating();
  }
}

void WDRTableHeaderView::tableHeaderViewDidScroll(ui::ScrollView& scrollView) {
  const double offset = scrollView.contentOffset().y;
  const double visible = scrollView.bounds().size.height;
  const double content = scrollView.contentSize().height;
  if (!scrollView.isDragging()) return;
  if (delegate && delegate->tableDataSourceIsLoading()) return;
  if (isRefreshEnable && refreshState_ != 1) {
    if (refreshState_ == 0 && offset < -kThreshold) {
      setRefreshState(2);
    } else if (refreshState_ == 2 && offset > -kThreshold && offset < 0) {
      setRefreshState(0);
    }
  }
  if (isLoadEnable && loadState_ != 1) {
    placeFooter(scrollView);
    const bool past = offset + visible > content + kThreshold;
    if (loadState_ == 0 && past && offset > 0) {
      setLoadState(2);
    } else if (loadState_ == 2 && !past && offset > 0) {
      setLoadState(0);
    }
  }
  if (refreshState_ != 1 && loadState_ != 1 && !(scrollView.contentInset() == ui::EdgeInsets{}))
    scrollView.setContentInset(ui::EdgeInsets{});
}

void WDRTableHeaderView::tableHeaderViewDidEndDragging(ui::ScrollView& scrollView) {
  const double offset = scrollView.contentOffset().y;
  const double visible = scrollView.bounds().size.height;
  const double content = scrollView.contentSize().height;
  const bool loading = delegate && delegate->tableDataSourceIsLoading();
  if (offset > 0 && offset + visible > content + kThreshold && isLoadEnable && !loading && loadState_ != 1) {
    setLoadState(1);
    ui::EdgeInsets inset;
    inset.bottom = kThreshold;
    scrollView.setContentInset(inset);
    if (delegate) delegate->tableHeaderViewShouldStartLoad(*this);
    return;
  }
  if (offset < -kThreshold && isRefreshEnable && !loading && refreshState_ != 1) {
    setRefreshState(1);
    ui::EdgeInsets inset;
    inset.top = kThreshold;
    scrollView.setContentInset(inset);
    if (delegate) delegate->tableHeaderViewShouldStartRefresh(*this);
  }
}

void WDRTableHeaderView::tableHeaderViewDidFinishLoading(ui::ScrollView& scrollView) {
  if (isRefreshEnable) setRefreshState(0);
  if (isLoadEnable) setLoadState(0);
  placeFooter(scrollView);
  ui::ScrollView* view = &scrollView;
  ui::Animator::current().animate(0.3, [view] { view->setContentInset(ui::EdgeInsets{}); });
}

std::string WDRTableHeaderView::lastUpdatedLine(const std::string& isoDate) {
  // isoDate: "yyyy-MM-dd HH:mm:ss".
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (std::sscanf(isoDate.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) return "最后更新: " + isoDate;
  const int twelve = h % 12 == 0 ? 12 : h % 12;
  char text[96];
  std::snprintf(text, sizeof text, "最后更新: %04d/%02d/%02d %s%02d:%02d:%02d", y, mo, d, h < 12 ? "上午" : "下午",
                twelve, mi, s);
  return text;
}

void WDRTableHeaderView::refreshLastUpdatedDate() {
  if (!isRefreshEnable) return;
  auto date = delegate ? delegate->TableHeaderDataSourceLastUpdated() : std::nullopt;
  if (!date) {
    lastUpdated_->setText("");
    return;
  }
  const std::string line = lastUpdatedLine(*date);
  lastUpdated_->setText(line);
  WDRBundleCache::setBundleCacheValue(line, kLastRefreshKey);
}

}  // namespace wandora
