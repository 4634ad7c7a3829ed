#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/channels/ChannelListArguments.h"
#include "screens/channels/ChannelOpener.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/common/SearchCover.h"
#include "store/records/WDRChannel.h"
#include "ui/Label.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// The results of a search: channel rows of the second layout; its
// own search field searches again and shows the new list in place.
class WDRSearchResultController : public ui::ViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  private ui::SearchBarDelegate {
 public:
  WDRSearchResultController(AppContext& app, const SearchResultArguments& args);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  int numberOfRows(ui::TableView&, int) override { return static_cast<int>(searchList_.size()); }
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath) override;
  void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override;

 private:
  void show(std::vector<WDRChannel> list);
  // The search field works as the search screen's: while it is edited a
  // cover lies over the rows and its cancel button reads "搜索".
  void searchBarTextDidBeginEditing(ui::SearchBar&) override;
  void textDidChange(ui::SearchBar&, const std::string&) override;
  void searchButtonClicked(ui::SearchBar&) override;
  void cancelButtonClicked(ui::SearchBar&) override;
  void endEditing();

  AppContext& app_;
  ScreenLifetime lifetime_;
  BackgroundWork search_{lifetime_};
  ChannelOpener opener_{app_, lifetime_};
  std::vector<WDRChannel> searchList_;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Label> nothingFound_;
  // Over the rows while the field is edited; a touch ends the editing.
  SearchCover cover_{ui::Color{0, 0, 0, 0.4}, [this] { endEditing(); }};
};

}  // namespace wandora
