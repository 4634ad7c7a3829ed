#pragma once

#include <memory>
#include <vector>

#include "screens/common/AppContext.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "store/records/WDRTravelLine.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

// The travel lines of a channel with a search over the current city's
// stored lines. While the user types, a dark cover lies over the list; a
// touch on it, the search key or the cancel button searches. A chosen line
// is fetched whole on a worker and opens its detail.
class WDRTravelLineController : public ui::ViewController,
                                private ui::TableViewDataSource,
                                private ui::TableViewDelegate,
                                private ui::SearchBarDelegate {
 public:
  WDRTravelLineController(AppContext& app, std::vector<WDRTravelLine> lines);
  ~WDRTravelLineController() override;

  void viewDidLoad() override;

 private:
  void search();
  void showList(std::vector<WDRTravelLine> lines);

  int numberOfRows(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath) override;
  void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override;

  void searchBarTextDidBeginEditing(ui::SearchBar&) override;
  void searchButtonClicked(ui::SearchBar&) override;
  void cancelButtonClicked(ui::SearchBar&) override;

  AppContext& app_;
  std::vector<WDRTravelLine> all_;
  std::vector<WDRTravelLine> shown_;
  ScreenLifetime lifetime_;
  BackgroundWork search_{lifetime_};
  BackgroundWork open_{lifetime_};
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Button> cover_;
  std::shared_ptr<ui::Label> nothingFound_;
};

}  // namespace wandora
