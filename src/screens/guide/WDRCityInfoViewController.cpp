/*
 * Runs the home screen's city information page. viewDidLoad makes the picture area, the three-tab
 * strip and the web view once, and build fills them for the session's current city. pageWillShow
 * rebuilds only when the city has changed, then reloads the local page, and every finished load
 * opens the travel news tab. Each tab fetches on its own BackgroundWork tied to lifetime_, and
 * callbacks run back on the interface to fill the page by script. A special-message link from the
 * page reaches showSM through navigation_.
 */
#include "screens/guide/WDRCityInfoViewController.h"

#include <fmt/format.h>

#include "core/WDRSysConfig.h"
#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "platform/Context.h"
#include "screens/common/ImageBinding.h"
#include "screens/common/LocalPage.h"
#include "screens/common/PageLinks.h"
#include "screens/common/ScreenNames.h"
#include "screens/guide/GuidePageValues.h"
#include "screens/guide/GuideServices.h"
#include "screens/guide/GuideStyle.h"
#include "screens/guide/WDRImageView.h"
#include "server/WDRColContentService.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace gs = guide_style;

namespace {

// A one-button alert with no delegate; kept alive only by the shared pointer that show receives.
void showNotice(const std::string& message) {
  auto alert = std::make_shared<ui::Alert>("温馨提示", message, nullptr, "确定");
  alert->show();
}

}  // namespace

// Only the special-message command is registered; pageShouldStartLoad passes every other link to
// the shared link handling.
WDRCityInfoViewController::WDRCityInfoViewController(AppContext& app, ui::ViewController* home)
    : app_(app), home_(home) {
  setTitle("旅游资讯");
  navigation_.on(WDRPageNavigation::kShowSM,
                 [this](const WDRPageNavigation::Parameters& parameters) { return showSM(parameters); });
}

void WDRCityInfoViewController::viewDidLoad() {
  auto root = view();
  const double width = root->bounds().width();

  // Starts hidden; showSinglePicture unhides it only when the city has pictures.
  singlePicture_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, width, gs::kCarouselHeight));
  singlePicture_->setHidden(true);
  root->addSubview(singlePicture_);

  tabStrip_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, gs::kCityTabHeight));
  tabStrip_->setAutoresizingMask(ui::kFlexibleWidth);
  const std::array<const char*, 3> titles = {kCityTabTitle, kWeatherTabTitle, kTravelTabTitle};
  for (int i = 0; i < 3; ++i) {
    // Each button is a third of the width: at 320 points they start at 0, 106.67 and 213.33.
    auto button = std::make_shared<ui::Button>(ui::Rect(i * width / 3, 0, width / 3, gs::kCityTabHeight));
    button->setTitle(titles[static_cast<std::size_t>(i)]);
    button->setTitleFont(ui::Font::system(15));
    button->setTitleColor(gs::kTabTitle);
    button->setTitleColor(gs::kTabTitleSelected, ui::ControlState::Selected);
    // The button's index is captured by value, so exactly one of the three branches runs per tap.
    button->addTarget(ui::ControlEvent::TouchUpInside, [this, i](ui::Control&) {
      if (i == 0) showCityView();
      if (i == 1) showWeatherView();
      if (i == 2) showTravelView();
    });
    tabStrip_->addSubview(button);
    tabs_[static_cast<std::size_t>(i)] = button;
  }
  root->addSubview(tabStrip_);

  web_ = std::make_shared<ui::WebView>(root->bounds());
  web_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  web_->setDelegate(this);
  root->addSubview(web_);
  build();
}

// Clearing specs_ makes the next travel tab fetch for the new city. description_ is copied so the
// city tab's worker never reads city_ itself.
void WDRCityInfoViewController::build() {
  specs_.clear();
  singlePicture_->setHidden(true);
  city_ = app_.services<GuideServices>().currentCity();
  description_ = city_ ? std::optional<std::string>(city_->description) : std::nullopt;
  showPictures();
  layoutContent();
}

// Wi-Fi gets the rotating carousel; any other connection gets only the first picture.
void WDRCityInfoViewController::showPictures() {
  if (WDRSysConfig::isWiFiConnection())
    showCarousel();
  else
    showSinglePicture();
}

void WDRCityInfoViewController::showSinglePicture() {
  // A carousel from an earlier build is removed so the two picture views never show together.
  if (carousel_) {
    carousel_->removeFromSuperview();
    carousel_.reset();
  }
  // With no city or no pictures the view stays hidden, and layoutContent then puts the tabs at the
  // top.
  if (!city_ || city_->getImgArray().empty()) return;
  singlePicture_->setHidden(false);
  const auto placeholder = ui::Image::named(gs::kPicturePlaceholder);
  const auto& first = city_->getImgArray().front();
  // The address is the web site prefix plus the relative path; when the site is unknown, the path
  // alone is used.
  if (first.midImg)
    setImageWithURL(singlePicture_, WDRSysConfig::getWebSite().value_or("") + *first.midImg, placeholder);
  else
    singlePicture_->setImage(placeholder);
}

void WDRCityInfoViewController::showCarousel() {
  std::vector<std::string> images;
  // Only pictures that have a midImg path take part in the carousel.
  if (city_)
    for (const auto& image : city_->getImgArray())
      if (image.midImg) images.push_back(*image.midImg);
  // The old carousel goes even when the new city has no usable pictures.
  if (carousel_) {
    carousel_->removeFromSuperview();
    carousel_.reset();
  }
  if (!images.empty()) {
    carousel_ = std::make_shared<WDRImageView>(ui::Rect(0, 0, gs::kCarouselWidth, gs::kCarouselHeight));
    carousel_->setIsSized(true);
    carousel_->setImages(std::move(images));
    carousel_->setImage(0);
    carousel_->setPageControl();
    carousel_->beginAnimation(ui::ViewTransition::PushFromRight);
    view()->addSubview(carousel_);
  }
  // One change timer in the page's life; a touch on the carousel ends it.
  if (!carouselTimer_ && city_ && !city_->getImgArray().empty()) {
    // The timer is not replaced on a rebuild, so its callback looks up carousel_ each time and
    // does nothing when there is none.
    carouselTimer_ = lifetime_.every(gs::kCarouselInterval, [this] {
      if (carousel_) carousel_->showNext();
    });
  }
  // The carousel gets a callback that cancels the timer by its id. carouselTimer_ keeps that id
  // afterwards, so the rotation does not start again on a later build.
  if (carousel_ && carouselTimer_)
    carousel_->setItimer([this, timer = *carouselTimer_] { lifetime_.cancel(timer); });
}

void WDRCityInfoViewController::layoutContent() {
  // Pictures occupy 185 points at the top, otherwise none. With a 460-point view and pictures, the
  // tabs sit at 185 and the web view starts at 221 with 239 points of height.
  const bool pictures = !singlePicture_->hidden() || carousel_ != nullptr;
  const double top = pictures ? gs::kCarouselHeight : 0;
  const auto bounds = view()->bounds();
  tabStrip_->setFrame(ui::Rect(0, top, bounds.width(), gs::kCityTabHeight));
  const double pageTop = top + gs::kCityTabHeight;
  web_->setFrame(ui::Rect(0, pageTop, bounds.width(), std::max(0.0, bounds.height() - pageTop)));
}

void WDRCityInfoViewController::pageWillShow() {
  // view() makes sure viewDidLoad has run, so web_ and the picture views exist before build uses
  // them.
  view();
  auto current = app_.services<GuideServices>().currentCity();
  // A missing city counts as id 0, so two missing cities compare equal and cause no rebuild.
  const auto shownId = city_ ? city_->cityId : 0;
  const auto currentId = current ? current->cityId : 0;
  if (shownId != currentId) build();
  // The page is reloaded on every appearance; its didFinishLoad then opens the travel tab.
  loadLocalPage(*web_, kPage);
}

void WDRCityInfoViewController::selectTab(int index) {
  index_ = index;
  for (int i = 0; i < 3; ++i)
    tabs_[static_cast<std::size_t>(i)]->setSelected(i == index);
}

void WDRCityInfoViewController::showCityView() {
  selectTab(0);
  // The introduction script is built on a worker from the copied description. There is no failure
  // callback here.
  cityText_.run([description = description_] { return WDRPageScripts::getCityInfo(description); },
                [this](std::string script) {
                  ui::removeWaitView();
                  web_->evaluateJavaScript(script);
                });
}

void WDRCityInfoViewController::showWeatherView() {
  // Offline, the tap is ignored before the tab selection changes.
  if (!WDRSysConfig::isNetworkReachable()) return;
  selectTab(1);
  const auto cityId = city_ ? city_->cityId : 0;
  // Weather already fetched for this city id is shown again without a request.
  if (weatherCityId_ && *weatherCityId_ == cityId) {
    fillWeatherTab();
    return;
  }
  ui::showWaitView(
      fmt::format("［功能说明］正在为您更新{}天气情况", city_ ? city_->cityName.value_or("") : ""));
  // The city is recorded before the answer arrives. After an empty or failed answer, later taps
  // for the same city show the no-weather page rather than fetching again.
  weatherCityId_ = cityId;
  weatherWork_.run([fetch = app_.services<GuideServices>().currentCityWeather] { return fetch(); },
                   [this](std::optional<WDRWeather> weather) {
                     weather_ = std::move(weather);
                     if (!weather_) showNotice(kNoWeather);
                     ui::removeWaitView();
                     fillWeatherTab();
                   },
                   [this] {
                     weather_.reset();
                     showNotice(kNoWeather);
                     ui::removeWaitView();
                     fillWeatherTab();
                   });
}

void WDRCityInfoViewController::fillWeatherTab() {
  // The weather fields are set first, then the page is told to draw its list from them.
  if (weather_) {
    web_->evaluateJavaScript(WDRPageScripts::weatherScript(toWeatherFields(*weather_)));
    web_->evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kGetWEList));
  } else {
    web_->evaluateJavaScript(WDRPageScripts::noWeatherScript());
  }
}

void WDRCityInfoViewController::showTravelView() {
  if (!WDRSysConfig::isNetworkReachable()) return;
  selectTab(2);
  ui::showWaitView(
      fmt::format("［功能说明］正在为您更新{}旅游资讯", city_ ? city_->cityName.value_or("") : ""));
  // Fetches only when nothing is held. A city whose list came back empty is asked again on each
  // visit.
  const bool fetch = specs_.empty();
  newsWork_.run(
      [fetch, known = specs_, list = app_.services<GuideServices>().specMesList,
       cityId = city_ ? city_->cityId : 0]() -> std::vector<WDRSpecMes> {
        // Known messages pass through the worker unchanged, so both paths end in the same
        // callback.
        if (!fetch) return known;
        // A failed fetch lists nothing.
        return orderSpecMes(list(cityId).value_or(std::vector<WDRSpecMes>{}));
      },
      [this](std::vector<WDRSpecMes> specs) {
        specs_ = std::move(specs);
        ui::removeWaitView();
        std::vector<WDRPageSpecMes> page;
        for (const auto& message : specs_)
          page.push_back(toPageSpecMes(message));
        web_->evaluateJavaScript(
            WDRPageScripts::call(WDRPageScripts::kGetSMList, WDRPagePayloads::specMesList(page)));
      },
      [this] {
        ui::removeWaitView();
        // On failure the list command is called with an empty payload.
        web_->evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kGetSMList, std::string()));
      });
}

bool WDRCityInfoViewController::showSM(const WDRPageNavigation::Parameters& parameters) {
  // The message id comes from the link's "id" parameter; without one, nothing happens.
  auto id = parameters.find("id");
  if (id == parameters.end()) return false;
  std::int32_t messageId = 0;
  try {
    // std::stoi accepts a leading number, so "12abc" gives 12; text with no number, or a number
    // out of range, throws and is ignored.
    messageId = std::stoi(id->second);
  } catch (const std::exception&) {
    return false;
  }
  // The services table is copied so the workers below capture their functions by value.
  auto services = app_.services<GuideServices>();
  // The view is recorded (and the pending views uploaded) on a worker of its
  // own, so that a slow statistics upload never holds the message back.
  platform::ctx().workers->detach([record = services.recordContentView, messageId] {
    record(WDRColContentService::kTypeSpecialMessage, messageId);
  });
  ui::showWaitView(std::nullopt);
  // The detail is pushed even when the fetch gives no message, with specMes left empty. Only a
  // failed fetch just drops the wait view.
  messageWork_.run([services, messageId] { return services.specMes(messageId); },
                   [this](std::optional<WDRSpecMes> message) {
                     ui::removeWaitView();
                     // The home screen's stack is used when there is one; otherwise this page's
                     // own stack is used.
                     auto* nav = (home_ ? home_ : this)->navigationController();
                     if (!nav) return;
                     SpecMesArguments args;
                     args.opener = this;
                     args.specMes = std::move(message);
                     nav->pushViewController(app_.registry().make(screens::kSpecMesInfo, args), true);
                   },
                   [] { ui::removeWaitView(); });
  // Returns false whether or not the message opens.
  return false;
}

bool WDRCityInfoViewController::shouldStartLoad(ui::WebView&, const std::string& url,
                                                ui::NavigationType type) {
  return pageShouldStartLoad(navigation_, url, type);
}

bool WDRCityInfoViewController::shouldStartFrameLoad(ui::WebView&, const std::string& url,
                                                     ui::NavigationType) {
  return pageShouldStartFrameLoad(navigation_, url);
}

void WDRCityInfoViewController::didFinishLoad(ui::WebView& web) {
  // Every finished load selects the travel news tab, so it is the tab the page opens on.
  quietPageScrolling(web);
  showTravelView();
}

}  // namespace wandora
