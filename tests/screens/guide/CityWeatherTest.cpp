#include <regex>

#include "screens/common/ScreenNames.h"
#include "screens/guide/GuideFixture.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TabBarController.h"
#include "ui/Window.h"

namespace wandora::testing {
namespace {

struct CityWeatherTest : GuideFixture {
  void open() {
    showInNavigation(appContext.registry().make(screens::kCityWeather));
    driver.settle();
  }
};

TEST_F(CityWeatherTest, FillsFourDaysAndTheAdvice) {
  weather = WDRWeather{};
  weather->currentDay = "星期一";
  weather->currentTemp = "18℃~25℃";
  weather->currentInfo = "多云";
  weather->currentIcon = "http://127.0.0.1:9/icons/d1.gif";
  weather->next1Day = "星期二";
  weather->next1Temp = "17℃~23℃";
  weather->next2Day = "星期三";
  weather->next3Day = "星期四";
  weather->next3Info = "小雨";
  weather->dressInfo = "建议着薄外套。";
  weather->travelInfo = "适宜出游。";
  open();
  for (const auto* text :
       {"18℃~25℃", "多云", "星期二", "17℃~23℃", "星期三", "星期四", "小雨", "建议着薄外套。", "适宜出游。"})
    EXPECT_NE(driver.findByText(text), nullptr) << text;
  auto* today = driver.find([](ui::View& v) {
    auto* label = dynamic_cast<ui::Label*>(&v);
    return label && std::regex_match(label->text(), std::regex(R"(\d\d/\d\d/\d\d 星期一)"));
  });
  EXPECT_NE(today, nullptr) << "today's label is \"MM/dd/yy\" and the day";
  EXPECT_NE(driver.findByImage("background.png"), nullptr);
  auto* icon = driver.find([](ui::View& v) {
    auto* image = dynamic_cast<ui::ImageView*>(&v);
    return image && image->imageURL() == "http://127.0.0.1:9/icons/d1.gif";
  });
  EXPECT_NE(icon, nullptr);
  EXPECT_EQ(driver
                .findAll([](ui::View& v) {
                  auto* image = dynamic_cast<ui::ImageView*>(&v);
                  return image && image->image().resourceName == "img_none.png";
                })
                .size(),
            4u)
      << "icons still loading (or missing) show the placeholder";
}

TEST_F(CityWeatherTest, TheAdviceEndsAboveTheTabBar) {
  weather = WDRWeather{};
  weather->dressInfo = "建议着薄外套。";
  weather->travelInfo = "适宜出游。";
  open();
  const double tabBarTop = ui::Window::kHeight - ui::TabBarController::kBarHeight;
  for (const char* text : {"建议着薄外套。", "适宜出游。"}) {
    auto* label = driver.findByText(text);
    ASSERT_NE(label, nullptr) << text;
    EXPECT_LE(label->frameInWindow().maxY(), tabBarTop) << text;
  }
}

TEST_F(CityWeatherTest, WithoutWeatherTheLabelsStayEmpty) {
  open();
  EXPECT_EQ(weatherFetches.load(), 1);
  auto texts = driver.visibleTexts();
  for (const auto& text : texts)
    EXPECT_TRUE(text == "天气" || text.empty() || text == "返回") << text;
  EXPECT_EQ(driver
                .findAll([](ui::View& v) {
                  auto* image = dynamic_cast<ui::ImageView*>(&v);
                  return image && image->image().resourceName == "img_none.png";
                })
                .size(),
            4u);
}

}  // namespace
}  // namespace wandora::testing
