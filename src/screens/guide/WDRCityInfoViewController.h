#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pages/WDRPageNavigation.h"
#include "screens/common/AppContext.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/HomePage.h"
#include "screens/common/ScreenLifetime.h"
#include "server/WDRSpecMes.h"
#include "server/WDRWeather.h"
#include "store/records/WDRCity.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

namespace wandora {

class WDRImageView;

// The home screen's "旅游资讯" page: the city's pictures above a page with
// three tabs (introduction, weather, travel news). Travel news open their
// special message on the home screen's navigation stack. The page builds
// itself again when it comes into view for another city than it was built for.
class WDRCityInfoViewController : public ui::ViewController, public HomePage, private ui::WebViewDelegate {
 public:
  static constexpr const char* kPage = "hz_introduction.html";
  static constexpr const char* kCityTabTitle = "城市介绍";
  static constexpr const char* kWeatherTabTitle = "天气预报";
  static constexpr const char* kTravelTabTitle = "旅游新闻";
  static constexpr const char* kNoWeather = "远程数据库未响应，天气信息获取失败，请稍后再试";

  WDRCityInfoViewController(AppContext& app, ui::ViewController* home);

  void viewDidLoad() override;
  void pageWillShow() override;

  void showCityView();
  void showWeatherView();
  void showTravelView();

 private:
  void build();
  void showPictures();
  void showSinglePicture();
  void showCarousel();
  void layoutContent();
  void selectTab(int index);
  void fillWeatherTab();
  bool showSM(const WDRPageNavigation::Parameters& parameters);

  bool shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType type) override;
  bool shouldStartFrameLoad(ui::WebView&, const std::string& url, ui::NavigationType) override;
  void didFinishLoad(ui::WebView&) override;

  AppContext& app_;
  ui::ViewController* home_;
  ScreenLifetime lifetime_;
  BackgroundWork cityText_{lifetime_};
  BackgroundWork weatherWork_{lifetime_};
  BackgroundWork newsWork_{lifetime_};
  BackgroundWork messageWork_{lifetime_};
  WDRPageNavigation navigation_{WDRPageNavigation::Screen::CityInfo};

  std::shared_ptr<const WDRCity> city_;
  std::optional<std::string> description_;
  std::vector<WDRSpecMes> specs_;
  std::optional<WDRWeather> weather_;
  std::optional<std::int32_t> weatherCityId_;
  int index_ = -1;

  std::array<std::shared_ptr<ui::Button>, 3> tabs_;
  std::shared_ptr<ui::View> tabStrip_;
  std::shared_ptr<ui::WebView> web_;
  std::shared_ptr<ui::ImageView> singlePicture_;
  std::shared_ptr<WDRImageView> carousel_;
  std::optional<std::uint64_t> carouselTimer_;
};

}  // namespace wandora
