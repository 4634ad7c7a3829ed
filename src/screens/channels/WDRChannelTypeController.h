#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/channels/ChannelOpener.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/HomePage.h"
#include "screens/common/ScreenLifetime.h"
#include "store/records/WDRChannel.h"
#include "store/records/WDRCity.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// Receives the list a search found (`closeSearchView:`) and its keyword.
class WDRSearchViewDelegate {
 public:
  virtual ~WDRSearchViewDelegate() = default;
  virtual void closeSearchView(const std::vector<WDRChannel>& found, const std::string& keyword) = 0;
};

// The first page of the home screen, "城市导游": a grid of the current
// city's top-level channels and a search button.
class WDRChannelTypeController : public ui::ViewController, public HomePage, public WDRSearchViewDelegate {
 public:
  // `opener`: the home screen, whose navigation stack the lists are pushed on.
  WDRChannelTypeController(AppContext& app, ui::ViewController* opener);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void pageWillShow() override;
  void closeSearchView(const std::vector<WDRChannel>& found, const std::string& keyword) override;

 private:
  void buildGrid();
  void tapChannel(const WDRChannel& channel);
  void showSearch();
  ui::NavigationController* stack();

  AppContext& app_;
  ui::ViewController* opener_;
  ScreenLifetime lifetime_;
  ChannelOpener channelOpener_{app_, lifetime_};
  std::int32_t cityId_ = -1;
  std::vector<WDRChannel> channels_;
  std::shared_ptr<ui::ScrollView> grid_;
};

}  // namespace wandora
