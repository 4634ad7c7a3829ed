#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/channels/ChannelListArguments.h"
#include "screens/channels/ChannelOpener.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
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
  void searchButtonClicked(ui::SearchBar&) override;

  AppContext& app_;
  ScreenLifetime lifetime_;
  BackgroundWork search_{lifetime_};
  ChannelOpener opener_{app_, lifetime_};
  std::vector<WDRChannel> searchList_;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Label> nothingFound_;
};

}  // namespace wandora
