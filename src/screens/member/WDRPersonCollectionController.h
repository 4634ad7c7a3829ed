#pragma once

#include <memory>
#include <vector>

#include "screens/common/BackgroundWork.h"
#include "screens/common/HomePage.h"
#include "screens/common/ScreenLifetime.h"
#include "store/records/WDRChannel.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// The home screen's "我的收藏" page: the member's favourites (synchronised
// first), or those kept without a member while nobody is logged in; with
// none, the city's recommended channels nearest first. Content opens on the
// home screen's navigation.
class WDRPersonCollectionController : public ui::ViewController,
                                      public HomePage,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
 public:
  WDRPersonCollectionController(AppContext& app, ui::ViewController* home);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void pageWillShow() override;

  int numberOfRows(ui::TableView&, int) override { return static_cast<int>(channels_.size()); }
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
  void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override;

 private:
  static constexpr double kRowHeight = 108;
  void reload();
  void showFavourites(std::vector<WDRChannel> channels);
  void showRecommendations(std::vector<WDRChannel> channels);

  AppContext& app_;
  ui::ViewController* home_;
  std::vector<WDRChannel> channels_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Label> hint_;
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
  BackgroundWork open_{lifetime_};
};

}  // namespace wandora
