/*
 * Declares the favourites screen, which is its own table data source and delegate and, privately,
 * its search bar's delegate. The table's rows always come from shown_, never from favourites_
 * directly.
 */
#pragma once

#include <memory>
#include <vector>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "store/records/WDRChannel.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// The member centre's "我的收藏": the member's favourites, synchronised with
// the guide server on every appearance, with a search over their names and
// tags; a tap opens the content.
class WDRPersonMyFavorController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   private ui::SearchBarDelegate {
 public:
  explicit WDRPersonMyFavorController(AppContext& app);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // The row count follows shown_, which show() replaces before each reload.
  int numberOfRows(ui::TableView&, int) override { return static_cast<int>(shown_.size()); }
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
  void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override;

 private:
  // Used both as the table's rowHeight and by heightForRow, so this one value sets every row.
  static constexpr double kRowHeight = 75;
  void show(std::vector<WDRChannel> channels);
  void showNotice(const char* text);
  void openSearch();
  void closeSearch();
  void search(const std::string& keyword);
  void searchBarTextDidBeginEditing(ui::SearchBar&) override;
  void searchButtonClicked(ui::SearchBar&) override;
  void cancelButtonClicked(ui::SearchBar&) override;

  AppContext& app_;
  // favourites_ holds the last loaded list, and shown_ holds either that list or a search result;
  // row indexes point into shown_.
  std::vector<WDRChannel> favourites_, shown_;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Label> notice_;
  std::shared_ptr<ui::Button> cover_;
  // Declared before load_ and open_, which are built from it; members are constructed in
  // declaration order, so it must stay above them.
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
  BackgroundWork open_{lifetime_};
};

}  // namespace wandora
