/*
 * Declares the comments screen, its own table data source and delegate. Both lists stay in memory,
 * and shown() returns a reference to the one the segmented control selects, so row counts, cells
 * and deletions all read the same list.
 */
#pragma once

#include <memory>
#include <vector>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "server/WDRComment.h"
#include "ui/Label.h"
#include "ui/SegmentedControl.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// "我的点评": the member's comments on guide notes and on hotspots, one
// list at a time; a swipe deletes a comment on the server.
class WDRPersonalCommentListController : public ui::ViewController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
 public:
  explicit WDRPersonalCommentListController(AppContext& app);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  int numberOfRows(ui::TableView&, int) override { return static_cast<int>(shown().size()); }
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath) override;
  // Every row can be edited, which allows swipe-to-delete on all of them.
  bool canEditRow(ui::TableView&, ui::IndexPath) override { return true; }
  void commitEditingStyle(ui::TableView&, ui::EditingStyle style, ui::IndexPath indexPath) override;

 private:
  void load();
  void showList();
  std::vector<WDRComment>& shown();

  AppContext& app_;
  std::vector<WDRComment> guide_, hotspot_;
  std::shared_ptr<ui::SegmentedControl> segments_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Label> empty_;
  // Declared before both workers, since they are constructed from it in declaration order.
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
  BackgroundWork delete_{lifetime_};
};

}  // namespace wandora
