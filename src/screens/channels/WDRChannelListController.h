#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/channels/ChannelListArguments.h"
#include "screens/channels/ChannelOpener.h"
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

// The children of a top-level channel: a search
// field, an order bar (recommended, distance, popularity, rating) and a
// filter bar of tags over the rows; a row opens its content by its type. A
// search lists the children holding the text, then, under a small header,
// those found by its pinyin, initials or other forms.
class WDRChannelListController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 private ui::SearchBarDelegate {
 public:
  WDRChannelListController(AppContext& app, const ChannelListArguments& args);

  void viewDidLoad() override;
  // The tab bar is hidden while a list is shown.
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  int numberOfSections(ui::TableView&) override { return searching_ && !further_.empty() ? 2 : 1; }
  int numberOfRows(ui::TableView&, int section) override {
    return static_cast<int>(section == 0 ? shown().size() : further_.size());
  }
  std::optional<std::string> titleForHeader(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath) override { return rowHeight(); }
  void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override;

 protected:
  // The layout of a row and what the second layout changes.
  virtual std::shared_ptr<ui::TableViewCell> makeRow(ui::TableView& table, const WDRChannel& channel);
  virtual double rowHeight() const;
  virtual bool passesChannelToNotes() const { return true; }

  int typeId_;

 private:
  const std::vector<WDRChannel>& shown() const { return searching_ ? searchArray_ : listSource_; }
  const WDRChannel* channelAt(ui::IndexPath indexPath) const;
  void buildHeader();
  void buildOrderBar();
  void buildFilterBar();
  void toggleBar(int tag);
  void showBar(ui::View* bar);
  void sortBy(int tag);
  void filterBy(const std::string& tag);
  void reloadFromStore(bool withFilter);
  void runSearch();
  void endSearch();
  void replaceList(std::vector<WDRChannel> channels);

  void searchBarTextDidBeginEditing(ui::SearchBar&) override;
  void searchButtonClicked(ui::SearchBar&) override;
  void cancelButtonClicked(ui::SearchBar&) override;

  AppContext& app_;
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
  ChannelOpener opener_{app_, lifetime_};
  std::int32_t parentId_;
  std::int32_t cityId_ = 0;
  std::vector<WDRChannel> listSource_, searchArray_, further_;
  std::vector<std::string> tags_, tagsArray_;
  bool searching_ = false;
  std::int32_t selectedChannelId_ = 0;
  ui::View* openBar_ = nullptr;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::Button> orderButton_, filterButton_, cover_;
  std::shared_ptr<ui::View> orderBar_, filterBar_;
  std::vector<std::shared_ptr<ui::Button>> sortButtons_, tagButtons_;
  std::shared_ptr<ui::Label> nothingFound_;
  std::shared_ptr<ui::TableView> table_;
};

}  // namespace wandora
