/*
 * Runs the weather screen, which shows four day columns (today and the next three days) and two
 * advice labels over a fixed background. The views are built once in viewDidLoad and start empty.
 * Each appearance fetches the session's weather on a worker while the wait view is up. show first
 * clears every view, then fills whatever fields the answer has, so an empty or failed answer
 * leaves the screen blank.
 */
#include "screens/guide/WDRCityWeatherController.h"

#include <ctime>

#include "core/WDRSysConfig.h"
#include "platform/Clock.h"
#include "platform/Context.h"
#include "screens/common/ImageBinding.h"
#include "screens/guide/GuidePageValues.h"
#include "screens/guide/GuideServices.h"
#include "screens/guide/GuideStyle.h"
#include "ui/BackButton.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace gs = guide_style;

namespace {

// Today as "MM/dd/yy" in local time.
std::string today() {
  // The time comes from the platform clock, not the system one directly, and is converted to local
  // time.
  const auto now = std::chrono::system_clock::to_time_t(platform::ctx().clock->wallNow());
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  // "MM/dd/yy" needs 8 characters plus the terminator, so 16 bytes is enough.
  std::strftime(text, sizeof text, "%m/%d/%y", &local);
  return text;
}

std::shared_ptr<ui::Label> makeLabel(ui::Rect frame, double fontSize, int lines = 1) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(ui::Font::system(fontSize));
  label->setTextColor(gs::kWeatherText);
  // Single-line labels are centred and multi-line ones left-aligned. Callers may change the
  // alignment afterwards.
  label->setTextAlignment(lines == 1 ? ui::TextAlignment::Center : ui::TextAlignment::Left);
  label->setNumberOfLines(lines);
  return label;
}

}  // namespace

WDRCityWeatherController::WDRCityWeatherController(AppContext& app) : app_(app) {
  setTitle("天气");
}

void WDRCityWeatherController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  auto background = std::make_shared<ui::ImageView>(ui::Image::named(gs::kWeatherBackground));
  background->setFrame(ui::Rect(0, 0, gs::kWeatherBackgroundWidth, gs::kWeatherBackgroundHeight));
  root->addSubview(background);
  for (int i = 0; i < 4; ++i) {
    // Four 80-point columns fill 320 points. Each icon is inset (80 − 50) / 2 = 15 points, so
    // column 1's icon starts at x 95.
    const double x = i * gs::kWeatherColumnWidth;
    auto& column = days_[static_cast<std::size_t>(i)];
    // The first day label uses a smaller font because it also carries today's date.
    column.day = makeLabel(ui::Rect(x, 20, gs::kWeatherColumnWidth, 20), i == 0 ? 10 : 13);
    column.icon =
        std::make_shared<ui::ImageView>(ui::Rect(x + (gs::kWeatherColumnWidth - gs::kWeatherIconSize) / 2, 48,
                                                 gs::kWeatherIconSize, gs::kWeatherIconSize));
    column.icon->setContentMode(ui::ContentMode::AspectFit);
    column.temp = makeLabel(ui::Rect(x, 104, gs::kWeatherColumnWidth, 20), 14);
    column.info = makeLabel(ui::Rect(x, 126, gs::kWeatherColumnWidth, 34), 12, 2);
    // The two-line forecast text is re-centred because makeLabel left-aligns multi-line labels.
    column.info->setTextAlignment(ui::TextAlignment::Center);
    for (const auto& v :
         std::initializer_list<std::shared_ptr<ui::View>>{column.day, column.icon, column.temp, column.info})
      root->addSubview(v);
  }
  // Both advice labels end above the tab bar, which stays on this screen.
  dressLabel_ = makeLabel(ui::Rect(15, 170, 290, 90), 14, 0);
  travelLabel_ = makeLabel(ui::Rect(15, 266, 290, 90), 14, 0);
  root->addSubview(dressLabel_);
  root->addSubview(travelLabel_);
  // The screen starts with placeholder icons and empty texts until the first fetch answers.
  show(std::nullopt);
}

void WDRCityWeatherController::viewWillAppear(bool) {
  view();
  // The session may have to fetch the weather first: that waits off the
  // interface thread, with the busy indicator up.
  ui::showWaitView(std::nullopt);
  // A fetch runs on every appearance; nothing is kept between visits.
  weatherWork_.run([fetch = app_.services<GuideServices>().currentCityWeather] { return fetch(); },
                   [this](std::optional<WDRWeather> weather) {
                     ui::removeWaitView();
                     show(weather);
                   },
                   [this] {
                     ui::removeWaitView();
                     show(std::nullopt);
                   });
}

void WDRCityWeatherController::show(const std::optional<WDRWeather>& weather) {
  const auto placeholder = ui::Image::named(gs::kWeatherIconPlaceholder);
  auto text = [](const OptionalText& value) { return value.value_or(""); };
  // Everything is reset first, so fields from an earlier answer never remain beside new ones.
  for (auto& column : days_) {
    column.icon->setImage(placeholder);
    column.temp->setText("");
    column.info->setText("");
    column.day->setText("");
  }
  dressLabel_->setText("");
  travelLabel_->setText("");
  if (!weather) return;
  struct Values {
    const OptionalText &icon, &temp, &info;
  };
  // The four columns take today's fields and then next1, next2 and next3, in that order.
  const std::array<Values, 4> values = {
      Values{weather->currentIcon, weather->currentTemp, weather->currentInfo},
      Values{weather->next1Icon, weather->next1Temp, weather->next1Info},
      Values{weather->next2Icon, weather->next2Temp, weather->next2Info},
      Values{weather->next3Icon, weather->next3Temp, weather->next3Info}};
  for (std::size_t i = 0; i < 4; ++i) {
    auto& column = days_[i];
    // A missing or empty icon name leaves the placeholder in place.
    if (values[i].icon && !values[i].icon->empty())
      setImageWithURL(column.icon, weatherIconAddress(*values[i].icon), placeholder);
    column.temp->setText(text(values[i].temp));
    column.info->setText(text(values[i].info));
  }
  // Only today's column puts the local date in front of the day text.
  days_[0].day->setText(today() + " " + text(weather->currentDay));
  days_[1].day->setText(text(weather->next1Day));
  days_[2].day->setText(text(weather->next2Day));
  days_[3].day->setText(text(weather->next3Day));
  dressLabel_->setText(text(weather->dressInfo));
  travelLabel_->setText(text(weather->travelInfo));
}

}  // namespace wandora
