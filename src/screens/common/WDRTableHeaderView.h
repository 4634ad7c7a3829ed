#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/ActivityIndicator.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/View.h"

namespace wandora {

class WDRTableHeaderView;

// What the owner of a pull-to-refresh list answers.
class WDRTableHeaderViewDelegate {
 public:
  virtual ~WDRTableHeaderViewDelegate() = default;
  virtual void tableHeaderViewShouldStartRefresh(WDRTableHeaderView&) {}
  virtual void tableHeaderViewShouldStartLoad(WDRTableHeaderView&) {}
  // True while the owner is loading: no new pulls start.
  virtual bool tableDataSourceIsLoading() { return false; }
  // The date shown in the last-updated line (none: the line is empty).
  virtual std::optional<std::string> TableHeaderDataSourceLastUpdated() { return std::nullopt; }
};

// The pull-to-refresh header of a list (used by the hotspot list
// and the trends list): a refresh machine at the top and a load machine at
// the bottom, each 0 normal, 1 loading, 2 pulling, threshold 70 points. The
// list forwards its scroll and end-of-drag events.
class WDRTableHeaderView : public ui::View {
 public:
  static constexpr double kThreshold = 70;
  static constexpr const char* kPullDown = "下拉即可更新...";
  static constexpr const char* kRelease = "松开即可更新...";
  static constexpr const char* kLoadPull = "下拉即可加载更多内容...";
  static constexpr const char* kLoadRelease = "松开即可加载更多内容...";
  static constexpr const char* kLoading = "加载中...";
  static constexpr const char* kLastRefreshKey = "TableView_LastRefresh";

  // Attaches the header (above the content) and the load footer (below it).
  explicit WDRTableHeaderView(ui::ScrollView& scrollView);
  static std::shared_ptr<WDRTableHeaderView> initWithScrollView(ui::ScrollView& scrollView);
  const char* className() const override { return "WDRTableHeaderView"; }

  WDRTableHeaderViewDelegate* delegate = nullptr;
  bool isRefreshEnable = true;
  bool isLoadEnable = true;
  void setTitleImage(const std::string& picture);

  int refreshState() const { return refreshState_; }
  int loadState() const { return loadState_; }
  void setRefreshState(int state);
  void setLoadState(int state);

  void tableHeaderViewDidScroll(ui::ScrollView& scrollView);
  void tableHeaderViewDidEndDragging(ui::ScrollView& scrollView);
  void tableHeaderViewDidFinishLoading(ui::ScrollView& scrollView);
  void refreshLastUpdatedDate();

  // "最后更新: " and the date "yyyy/MM/dd hh:mm:ss" with 上午 / 下午 marks.
  static std::string lastUpdatedLine(const std::string& isoDate);

 private:
  void placeFooter(ui::ScrollView& scrollView);

  ui::ScrollView* scrollView_;
  int refreshState_ = 0;
  int loadState_ = 0;
  std::shared_ptr<ui::Label> status_, lastUpdated_, footerStatus_;
  std::shared_ptr<ui::ImageView> title_;
  std::shared_ptr<ui::View> footer_;
  std::shared_ptr<ui::ActivityIndicator> footerBusy_;
};

}  // namespace wandora
