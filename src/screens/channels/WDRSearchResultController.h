#pragma once

#include <memory>
#include <optional>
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

// The results of a search: channel rows of the second layout, then, under a
// small header, the stored channels of the city found by the keyword's
// pinyin, initials or other forms that the server did not list; its own
// search field searches again and shows the new lists in place.
class WDRSearchResultController : public ui::ViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  private ui::SearchBarDelegate {
 public:
  WDRSearchResultController(AppContext& app, const SearchResultArguments& args);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  int numberOfSections(ui::TableView&) override { return further_.empty() ? 1 : 2; }
  int numberOfRows(ui::TableView&, int section) override {
    return static_cast<int>(section == 0 ? searchList_.size() : further_.size());
  }
  std::optional<std::string> titleForHeader(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath) override;
  void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override;

 private:
  void show(std::vector<WDRChannel> list);
  void findFurther();
  void showFurther(std::vector<WDRChannel> further);
  const WDRChannel* channelAt(ui::IndexPath indexPath) const;
  // The search field works as the search screen's: while it is edited a
  // cover lies over the rows and its cancel button reads "搜索".
  void searchBarTextDidBeginEditing(ui::SearchBar&) override;
  void textDidChange(ui::SearchBar&, const std::string&) override;
  void searchButtonClicked(ui::SearchBar&) override;
  void cancelButtonClicked(ui::SearchBar&) override;
  void endEditing();

  AppContext& app_;
  ScreenLifetime lifetime_;
  BackgroundWork search_{lifetime_}, furtherSearch_{lifetime_};
  ChannelOpener opener_{app_, lifetime_};
  std::vector<WDRChannel> searchList_, further_;
  std::string keyword_;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Label> nothingFound_;
  // Over the rows while the field is edited; a touch ends the editing.
  SearchCover cover_{ui::Color{0, 0, 0, 0.4}, [this] { endEditing(); }};
};

}  // namespace wandora
