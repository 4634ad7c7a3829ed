#include "screens/shell/WDRButtomViewController.h"

#include "core/WDRBundleCache.h"
#include "core/WDRImageCache.h"
#include "core/WDRSysConfig.h"
#include "geo/LocationErrors.h"
#include "platform/Bitmap.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "screens/common/AppContext.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/CycleScrollview.h"
#include "screens/common/HomePage.h"
#include "screens/common/ImageBinding.h"
#include "screens/common/ScreenNames.h"
#include "screens/common/ScreenRegistry.h"
#include "screens/shell/ShellServices.h"
#include "screens/shell/WDRNewsForUserController.h"
#include "screens/shell/WDRSelectCityController.h"
#include "server/WDRAppCache.h"
#include "store/dao/WDRNewsDao.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

constexpr const char* kOfflineMessage = "您的网络未链接，当前为离线模式";
constexpr const char* kAutoPlayOnImage = "auto_play_start.png";
constexpr const char* kAutoPlayOffImage = "auto_play_stop.png";
constexpr const char* kAutoPlayOnMessage = "为您开启自动语音导航讲解";
constexpr const char* kAutoPlayOffMessage = "为您关闭自动语音导航讲解,可以节约部分流量";
constexpr double kStripHeight = 30;

}  // namespace

WDRButtomViewController::WDRButtomViewController(AppContext& app) : app_(app) {}

WDRButtomViewController::~WDRButtomViewController() {
  if (locationManager_) {
    locationManager_->setDelegate(nullptr);
    locationManager_->stopUpdatingLocation();
  }
}

void WDRButtomViewController::viewDidLoad() {
  if (!WDRSysConfig::isNetworkReachable() && !alerted_) {
    ui::showMessage("温馨提示", kOfflineMessage, "确定");
    alerted_ = true;
  }
  buildWeatherBadge();
  loadWeather();
  buildPager();
}

void WDRButtomViewController::buildWeatherBadge() {
  weatherButton_ = std::make_shared<ui::Button>(ui::Rect(0, 0, 90, 40));
  weatherButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { showWheatherView(); });
  weatherIcon_ = std::make_shared<ui::ImageView>(ui::Rect(0, 2, 36, 36));
  weatherButton_->addSubview(weatherIcon_);
  weatherLine1_ = std::make_shared<ui::Label>(ui::Rect(38, 4, 52, 16));
  weatherLine1_->setFont(ui::Font::named("Helvetica", 12));
  weatherLine1_->setTextColor(ui::kWhite);
  weatherButton_->addSubview(weatherLine1_);
  weatherLine2_ = std::make_shared<ui::Label>(ui::Rect(38, 22, 52, 12));
  weatherLine2_->setFont(ui::Font::named("Helvetica", 9));
  weatherLine2_->setTextColor(ui::kWhite);
  weatherButton_->addSubview(weatherLine2_);
  navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withView(weatherButton_));
}

void WDRButtomViewController::loadWeather() {
  struct Found {
    std::optional<WDRWeather> weather;
    std::optional<ui::Image> icon;
  };
  weatherWork_.run(
      [] {
        Found found;
        found.weather = WDRAppCache::getCurrentCityWeather();
        if (!found.weather) return found;
        auto& weather = found.weather;
        auto& icon = found.icon;
        // The icon is fetched and fitted to 36 x 36 here, off the interface thread.
        if (weather->currentIcon) {
          auto picture = WDRImageCache::imageWithURL(weather->currentIcon, std::nullopt);
          if (!picture.file.empty()) {
            if (auto bitmap = platform::decodeBitmapFile(picture.file)) {
              icon =
                  ui::Image::fromBytes(platform::encodePng(WDRImageCache::transformWidth(*bitmap, 36, 36)));
            }
          } else if (!picture.resourceName.empty()) {
            icon = ui::Image::named(picture.resourceName);
          }
        }
        return found;
      },
      [this](Found found) {
        if (!found.weather) return;
        if (found.icon) weatherIcon_->setImage(*found.icon);
        showWeather(*found.weather);
      });
}

void WDRButtomViewController::showWeather(const WDRWeather& weather) {
  weather_ = weather;
  if (weather.currentInfo) weatherLine1_->setText(*weather.currentInfo);
  if (weather.currentTemp) weatherLine2_->setText(*weather.currentTemp);
}

void WDRButtomViewController::buildPager() {
  auto root = view();
  const double width = root->bounds().size.width;
  auto strip = std::make_shared<ui::ImageView>(ui::Rect(0, 0, width, kStripHeight));
  strip->setImage(ui::Image::named("topscrollbg.png"));
  strip->setUserInteractionEnabled(true);
  root->addSubview(strip);
  for (int i = 0; i < 3; ++i) {
    auto button = std::make_shared<ui::Button>(ui::Rect(i * width / 3, 0, width / 3, kStripHeight));
    button->setTitle(kPageTitles[i]);
    button->setTitleFont(ui::Font::system(14));
    button->setTag(i);
    button->addTarget(ui::ControlEvent::TouchUpInside, [this, i](ui::Control&) {
      pager_->setCurrentPage(i);
      refreshCurrentViewWithPage(i);
    });
    strip->addSubview(button);
    titleButtons_.push_back(button);
  }
  pager_ = std::make_shared<CycleScrollview>(
      ui::Rect(0, kStripHeight, width, root->bounds().size.height - kStripHeight));
  pager_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  std::vector<std::shared_ptr<ui::View>> pageViews;
  for (int i = 0; i < 3; ++i) {
    ScreenArguments opener;
    opener.opener = this;
    auto page = app_.registry().make(kPageScreens[i], opener);
    pages_.push_back(page);
    pageViews.push_back(page->view());
  }
  pager_->setPages(std::move(pageViews));
  pager_->onRest = [this](int page) { refreshCurrentViewWithPage(page); };
  root->addSubview(pager_);
  refreshCurrentViewWithPage(0);
}

void WDRButtomViewController::refreshCurrentViewWithPage(int page) {
  if (page < 0 || page >= static_cast<int>(pages_.size())) return;
  if (auto* home = dynamic_cast<HomePage*>(pages_[static_cast<std::size_t>(page)].get()))
    home->pageWillShow();
  for (int i = 0; i < static_cast<int>(titleButtons_.size()); ++i) {
    titleButtons_[static_cast<std::size_t>(i)]->setImage(i == page ? ui::Image::named("topscrollspot.png")
                                                                   : ui::Image{});
  }
}

void WDRButtomViewController::updateRightItems() {
  if (!rightItems_) rightItems_ = std::make_shared<ui::View>(ui::Rect(0, 0, 80, 40));
  rightItems_->removeAllSubviews();
  if (newsButton_) rightItems_->addSubview(newsButton_);
  if (autoPlayButton_ && autoPlayButton_->superview() == nullptr) rightItems_->addSubview(autoPlayButton_);
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withView(rightItems_));
}

void WDRButtomViewController::viewWillAppear(bool animated) {
  (void)animated;
  navigationItem().setTitle("");
  arrayWithNews_ = WDRNewsDao().getNewsForUserWithState(0);
  if (!arrayWithNews_.empty()) {
    newsButton_ = std::make_shared<ui::Button>(ui::Rect(0, 5, 30, 30));
    newsButton_->setImage(ui::Image::named("032304.png"));
    newsButton_->setAccessibilityLabel("最新消息");  // a picture only: named for tours and screen readers
    newsButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { newForUser(); });
  }
  if (!locationManager_) locationManager_ = WDRSysConfig::getElecLocationManager(this);
  located_ = false;
  locationManager_->startUpdatingLocation();

  if (!autoPlayButton_) {
    autoPlayButton_ = std::make_shared<ui::Button>(ui::Rect(44, 5, 30, 30));
    autoPlayButton_->setAccessibilityLabel("自动语音导航讲解");
  }
  const bool on = WDRBundleCache::boolValue(WDRBundleCache::kAutoplayPreference).value_or(true);
  if (on) {
    openAutoPlay(false);
  } else {
    closeAutoPlay(false);
  }
  updateRightItems();

  city_ = WDRAppCache::getCurrentCity();
  if (!cityButton_) {
    cityButton_ = std::make_shared<ui::Button>(ui::Rect(0, 0, 150, 40));
    cityButton_->setBackgroundImage(ui::Image::named("city_change_bg.png"), ui::ControlState::Highlighted);
    cityButton_->setTitleFont(ui::Font::named("Helvetica", 16));
    cityButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { toCityList(); });
    arrow_ = std::make_shared<ui::ImageView>(ui::Rect(140, 15, 10, 10));
    arrow_->setImage(ui::Image::named("city_change_xiala.png"));
    cityButton_->addSubview(arrow_);
    navigationItem().setTitleView(cityButton_);
  }
  cityButton_->setTitle("漫途客-" + (city_ ? city_->cityName.value_or("") : std::string()));
  pager_->setCurrentPage(0);
  refreshCurrentViewWithPage(0);
}

void WDRButtomViewController::viewDidAppear(bool animated) {
  (void)animated;
  cityButton_->setHidden(false);
  arrow_->setHidden(false);
  weatherButton_->setHidden(false);
  newState_ = false;
}

void WDRButtomViewController::viewWillDisappear(bool animated) {
  (void)animated;
  if (autoPlayButton_) autoPlayButton_->removeFromSuperview();
}

void WDRButtomViewController::viewDidDisappear(bool animated) {
  (void)animated;
  cityButton_->setHidden(true);
  arrow_->setHidden(true);
  weatherButton_->setHidden(true);
  if (newsButton_ && !newState_) newsButton_->setHidden(true);
  if (locationManager_) locationManager_->stopUpdatingLocation();
}

void WDRButtomViewController::openAutoPlay(bool fromTap) {
  WDRBundleCache::setBundleCacheValue(true, WDRBundleCache::kAutoplayPreference);
  autoPlayOn_ = true;
  autoPlayButton_->setImage(ui::Image::named(kAutoPlayOnImage));
  autoPlayButton_->removeAllTargets();
  autoPlayButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { closeAutoPlay(true); });
  if (fromTap) ui::showSuggestion(kAutoPlayOnMessage);
}

void WDRButtomViewController::closeAutoPlay(bool fromTap) {
  WDRBundleCache::setBundleCacheValue(false, WDRBundleCache::kAutoplayPreference);
  autoPlayOn_ = false;
  autoPlayButton_->setImage(ui::Image::named(kAutoPlayOffImage));
  autoPlayButton_->removeAllTargets();
  autoPlayButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { openAutoPlay(true); });
  if (fromTap) ui::showSuggestion(kAutoPlayOffMessage);
}

void WDRButtomViewController::toCityList() {
  auto select = WDRSelectCityController::initWithDelegate(app_, this);
  select->setCurrentCity(city_);
  auto nav = std::make_shared<ui::NavigationController>(select);
  presentModalViewController(nav, true);
}

void WDRButtomViewController::changeCity() {
  city_ = WDRAppCache::getCurrentCity();
  if (cityButton_) cityButton_->setTitle("漫途客-" + (city_ ? city_->cityName.value_or("") : std::string()));
  weather_.reset();
  weatherLine1_->setText("");
  weatherLine2_->setText("");
  weatherIcon_->setImage({});
  loadWeather();
  pager_->setCurrentPage(0);
  refreshCurrentViewWithPage(0);
}

void WDRButtomViewController::newForUser() {
  newState_ = true;
  auto news = WDRNewsForUserController::initWithNewsArray(arrayWithNews_);
  news->onClose = [this] { newState_ = false; };
  auto nav = std::make_shared<ui::NavigationController>(news);
  presentModalViewController(nav, true);
  newsButton_.reset();
  arrayWithNews_.clear();
  updateRightItems();
}

void WDRButtomViewController::showWheatherView() {
  if (auto* nav = navigationController()) {
    ScreenArguments opener;
    opener.opener = this;
    nav->pushViewController(app_.registry().make(screens::kCityWeather, opener), true);
  }
}

void WDRButtomViewController::didUpdateToLocation(platform::LocationManager& manager,
                                                  const platform::Location& newLocation,
                                                  const std::optional<platform::Location>&) {
  if (located_) return;
  located_ = true;
  manager.stopUpdatingLocation();
  WDRAppCache::setCacheValue(newLocation, kCoordinateKey);
  auto geocode = app_.services<ShellServices>().reverseGeocode;
  platform::ctx().workers->detach([geocode, newLocation] {
    auto name = geocode ? geocode(newLocation.latitude, newLocation.longitude) : std::nullopt;
    if (name) WDRAppCache::setCacheValue(*name, kLocationCityKey);
  });
}

void WDRButtomViewController::didFailWithError(platform::LocationManager&, platform::LocationError error) {
  logLocationError(error);
}

std::vector<ui::ViewController*> WDRButtomViewController::visibleChildren() const {
  auto shown = ui::ViewController::visibleChildren();
  if (pager_ && isVisible()) {
    const auto page = static_cast<std::size_t>(pager_->currentPage());
    if (page < pages_.size()) shown.push_back(pages_[page].get());
  }
  return shown;
}

}  // namespace wandora
