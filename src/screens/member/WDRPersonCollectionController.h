#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "platform/AudioPlayer.h"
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
  ~WDRPersonCollectionController() override;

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
  // The card band's buttons.
  void play(const WDRChannel& channel);
  void showOnMap(const WDRChannel& channel);
  void toggleFavourite(std::int32_t channelId);

  AppContext& app_;
  ui::ViewController* home_;
  std::vector<WDRChannel> channels_;
  std::set<std::int32_t> favourites_;  // the shown channels that are favourites
  std::shared_ptr<platform::AudioPlayer> player_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Label> hint_;
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
  BackgroundWork open_{lifetime_};
  BackgroundWork favour_{lifetime_};
};

}  // namespace wandora
