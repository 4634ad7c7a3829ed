/*
 * Declares the home screen of the current city and the small interface through which city
 * switching reports back. The controller is a view controller and a city-change delegate, and it
 * privately takes location callbacks as well. Its state is the three page controllers with their
 * title buttons, the pager, the navigation-bar controls, the weather result, the news list, a
 * location manager and four flags.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Location.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "server/WDRWeather.h"
#include "store/records/WDRCity.h"
#include "store/records/WDRNews.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

namespace wandora {

// Declaring these is enough here: AppContext is only held by reference and CycleScrollview only
// through a shared_ptr, so neither needs a complete type.
class AppContext;
class CycleScrollview;

// Receives the outcome of city selection in switch mode.
class WDRCityChangeDelegate {
 public:
  // Virtual, so an implementer can be destroyed through a WDRCityChangeDelegate pointer.
  virtual ~WDRCityChangeDelegate() = default;
  virtual void changeCity() = 0;
};

// The home screen of the current city: a ring of three pages (city guide,
// favourites, travel information) under a navigation bar with the city
// switcher, weather badge, news button and commentary switch.
class WDRButtomViewController : public ui::ViewController,
                                public WDRCityChangeDelegate,
                                private platform::LocationManagerDelegate {
 public:
  // Both arrays have three entries; entry i of this one and entry i of kPageScreens belong to the
  // same page.
  static constexpr const char* kPageTitles[3] = {"城市导游", "我的收藏", "旅游资讯"};
  static constexpr const char* kPageScreens[3] = {"WDRChannelTypeController", "WDRPersonCollectionController",
                                                  "WDRCityInfoViewController"};
  static constexpr const char* kCoordinateKey = "KEY_COORDINATE";
  static constexpr const char* kLocationCityKey = "KEY_LOCATION_CITY";

  // app is kept by reference, so the AppContext must outlive the controller.
  explicit WDRButtomViewController(AppContext& app);
  ~WDRButtomViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void refreshCurrentViewWithPage(int page);
  void openAutoPlay(bool fromTap);
  void closeAutoPlay(bool fromTap);
  void toCityList();
  void newForUser();
  void showWheatherView();
  void changeCity() override;
  // The page in view is shown with this screen.
  std::vector<ui::ViewController*> visibleChildren() const override;

 private:
  void buildWeatherBadge();
  void loadWeather();
  void showWeather(const WDRWeather& weather);
  void buildPager();
  void updateRightItems();
  // The base is inherited privately, so only the controller itself can hand this object to a
  // location manager as its delegate.
  void didUpdateToLocation(platform::LocationManager&, const platform::Location& newLocation,
                           const std::optional<platform::Location>& oldLocation) override;
  void didFailWithError(platform::LocationManager&, platform::LocationError error) override;

  AppContext& app_;
  ScreenLifetime lifetime_;
  // Declared after lifetime_, so it is built from a lifetime_ that is already constructed. Members
  // are destroyed in reverse order, so it is also destroyed first.
  BackgroundWork weatherWork_{lifetime_};
  std::shared_ptr<const WDRCity> city_;
  std::vector<std::shared_ptr<ui::ViewController>> pages_;
  std::vector<std::shared_ptr<ui::Button>> titleButtons_;
  std::shared_ptr<CycleScrollview> pager_;
  std::shared_ptr<ui::Button> cityButton_, newsButton_, autoPlayButton_, weatherButton_;
  std::shared_ptr<ui::ImageView> arrow_, weatherIcon_;
  std::shared_ptr<ui::Label> weatherLine1_, weatherLine2_;
  std::shared_ptr<ui::View> rightItems_;
  // Empty while no weather result is held.
  std::optional<WDRWeather> weather_;
  std::vector<WDRNews> arrayWithNews_;
  std::shared_ptr<platform::LocationManager> locationManager_;
  bool alerted_ = false;
  bool newState_ = false;
  bool located_ = false;
  bool autoPlayOn_ = true;
};

}  // namespace wandora
