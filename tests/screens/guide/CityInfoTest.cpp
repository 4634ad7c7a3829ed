#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <thread>

#include "platform/Bitmap.h"
#include "screens/common/HomePage.h"
#include "screens/common/ScreenNames.h"
#include "screens/guide/GuideFixture.h"
#include "screens/guide/WDRSpecMesInfoController.h"
#include "testing/LocalHttpServer.h"
#include "ui/Alert.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ScreenHelpers.h"

namespace wandora::testing {
namespace {

// The page as the home screen holds it: a view inside the home screen,
// told when it comes into view, pushing onto the home screen's stack.
struct CityInfoTest : GuideFixture {
  std::shared_ptr<ui::ViewController> home = std::make_shared<ui::ViewController>();
  std::shared_ptr<ui::ViewController> page;
  std::shared_ptr<ui::NavigationController> nav;

  void open() {
    nav = showInNavigation(home);
    ScreenArguments args;
    args.opener = home.get();
    page = appContext.registry().make(screens::kCityInfo, args);
    page->view()->setFrame(home->view()->bounds());
    home->view()->addSubview(page->view());
    dynamic_cast<HomePage&>(*page).pageWillShow();
    driver.settle();
  }
  ui::Control& tab(const std::string& title) {
    auto* button = dynamic_cast<ui::Control*>(driver.findByText(title));
    if (!button) throw std::runtime_error("no tab " + title);
    return *button;
  }
  void loadPage() {
    driver.finishLoad(web());
    driver.settle();
  }
  // The carousel's picture view.
  ui::ImageView* carouselView() {
    auto* carousel = driver.findByClass("WDRImageView");
    if (!carousel) return nullptr;
    return static_cast<ui::ImageView*>(driver.find([&](ui::View& v) {
      return v.isDescendantOf(carousel) && v.className() == std::string("ImageView");
    }));
  }
  // The picture address the carousel shows.
  std::string carouselPicture() {
    auto* picture = carouselView();
    return picture ? picture->imageURL() : "";
  }
  void addPictures(int count) {
    for (int i = 0; i < count; ++i) {
      WDRImg image;
      image.imgId = i + 1;
      image.midImg = "/pic/" + std::to_string(i) + ".jpg";
      city->imgArray.push_back(image);
    }
  }
};

TEST_F(CityInfoTest, LoadedPageListsTravelNewsRecommendedFirstThenNewest) {
  messages =
      std::vector<WDRSpecMes>{makeSpecMes(1, "A", 1, "2012-05-01"), makeSpecMes(2, "B", 0, "2012-06-01"),
                              makeSpecMes(3, "C", 1, "2012-04-01")};
  open();
  EXPECT_NE(web().html().find("getSMList"), std::string::npos) << "hz_introduction.html is loaded";
  EXPECT_TRUE(web().baseURL().ends_with("/pages/"));
  loadPage();
  EXPECT_FALSE(web().bounces || web().showsVerticalScrollIndicator) << "the page scrolls quietly";
  auto lists = calls(web(), "getSMList(");
  ASSERT_EQ(lists.size(), 1u);
  const auto& script = lists[0];
  const auto a = script.find("\\\"title\\\":\\\"A"), b = script.find("\\\"title\\\":\\\"B"),
             c = script.find("\\\"title\\\":\\\"C");
  ASSERT_NE(a, std::string::npos) << script;
  EXPECT_LT(a, c);
  EXPECT_LT(c, b);
  EXPECT_TRUE(tab("旅游新闻").selected());
  // A second visit reloads the page and lists the news it already has.
  dynamic_cast<HomePage&>(*page).pageWillShow();
  driver.settle();
  loadPage();
  EXPECT_EQ(listFetches.load(), 1);
  EXPECT_EQ(calls(web(), "getSMList(").size(), 2u);
}

TEST_F(CityInfoTest, ServerDownGivesAnEmptyNewsList) {
  messages.reset();
  open();
  loadPage();
  EXPECT_EQ(calls(web(), "getSMList(").back(), "getSMList('')");
  EXPECT_EQ(ui::currentWaitView(), nullptr);
}

TEST_F(CityInfoTest, OfflineFillsNoTabAndWeatherDoesNothing) {
  test.reachability().setReachable(false);
  open();
  loadPage();
  driver.tapText("天气预报");
  driver.settle();
  EXPECT_TRUE(web().evaluatedScripts().empty());
  EXPECT_EQ(weatherFetches.load(), 0);
  EXPECT_FALSE(tab("天气预报").selected());
}

TEST_F(CityInfoTest, WeatherIsFetchedOncePerCityAndAMissingOneIsAnnounced) {
  open();
  loadPage();
  driver.tapText("天气预报");
  driver.settle();
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "远程数据库未响应，天气信息获取失败，请稍后再试");
  driver.pressAlertButton("确定");
  EXPECT_EQ(calls(web(), "getWEList").size(), 0u);
  const auto noData = web().evaluatedScripts().back();

  weather = WDRWeather{};
  weather->currentTemp = "20℃";
  driver.tapText("城市介绍");
  driver.settle();
  driver.tapText("天气预报");
  driver.settle();
  EXPECT_EQ(weatherFetches.load(), 1) << "the weather of a city is fetched once";
  EXPECT_EQ(driver.alert(), nullptr);
  EXPECT_EQ(web().evaluatedScripts().back(), noData);
}

TEST_F(CityInfoTest, WeatherTabDefinesAndCallsTheWeatherList) {
  weather = WDRWeather{};
  weather->currentTemp = "20℃";
  weather->currentIcon = "weather/qing.png";
  open();
  loadPage();
  driver.tapText("天气预报");
  driver.settle();
  const auto& scripts = web().evaluatedScripts();
  ASSERT_GE(scripts.size(), 2u);
  EXPECT_EQ(scripts.back(), "getWEList()");
  EXPECT_NE(scripts[scripts.size() - 2].find("20℃"), std::string::npos);
  EXPECT_NE(scripts[scripts.size() - 2].find("http://127.0.0.1:9/dimg/weather/qing.png"), std::string::npos)
      << "relative icons are given to the page under the web picture base";
  EXPECT_EQ(driver.alert(), nullptr);
}

TEST_F(CityInfoTest, CityTabGivesTheDescriptionEscaped) {
  city->description = "西湖\"');alert(1)//</script>";
  open();
  loadPage();
  driver.tapText("城市介绍");
  driver.settle();
  auto script = calls(web(), "getCityInfo(");
  ASSERT_EQ(script.size(), 1u);
  EXPECT_TRUE(script[0].starts_with("getCityInfo(\"西湖\\\""));
  EXPECT_EQ(script[0].find("</script>"), std::string::npos);
}

TEST_F(CityInfoTest, ShowSMRecordsTheViewAndPushesTheMessageOnTheHomeStack) {
  messages = std::vector<WDRSpecMes>{makeSpecMes(7, "灯会", 1, "2012-05-01")};
  // Recording a view uploads the pending views: held back here, as by a slow
  // statistics server, the message still opens.
  std::promise<void> uploadDone;
  std::shared_future<void> uploaded = uploadDone.get_future().share();
  appContext.services<GuideServices>().recordContentView = [this, uploaded](int type, std::int32_t id) {
    uploaded.wait();
    std::lock_guard lock(viewsMutex);
    contentViews.emplace_back(type, id);
  };
  open();
  loadPage();
  EXPECT_FALSE(driver.navigateFrame(web(), "data:text/plain,wandora!showSM?id=7"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (nav->viewControllers().size() < 2 && std::chrono::steady_clock::now() < deadline) {
    driver.pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(nav->viewControllers().size(), 2u) << "the message waited for the statistics upload";
  EXPECT_EQ(dynamic_cast<WDRSpecMesInfoController*>(nav->topViewController()) != nullptr, true);
  uploadDone.set_value();
  driver.settle();
  {
    std::lock_guard lock(viewsMutex);
    ASSERT_EQ(contentViews.size(), 1u);
    EXPECT_EQ(contentViews[0], std::make_pair(5, 7));
  }
  loadPage();
  auto shown = calls(web(), "showSMInfo(");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("灯会"), std::string::npos);
}

TEST_F(CityInfoTest, SinglePictureOffWiFiAndNoPictureAreaWithoutPictures) {
  open();
  EXPECT_EQ(driver.findByClass("WDRImageView"), nullptr);
  EXPECT_EQ(driver.findByImage("img_none.jpg"), nullptr);

  city = std::make_shared<WDRCity>(*city);  // another city: the page builds itself again
  city->cityId = 2;
  addPictures(2);
  dynamic_cast<HomePage&>(*page).pageWillShow();
  driver.settle();
  auto* picture = driver.find([](ui::View& v) {
    auto* image = dynamic_cast<ui::ImageView*>(&v);
    return image && image->imageURL() == "http://127.0.0.1:9/site//pic/0.jpg";
  });
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(static_cast<ui::ImageView*>(picture)->image().resourceName, "img_none.jpg");
  EXPECT_EQ(driver.findByClass("WDRImageView"), nullptr);
}

TEST_F(CityInfoTest, CarouselOnWiFiChangesEveryThreeSecondsUntilTouched) {
  test.reachability().setReachable(true, /*wifi=*/true);
  addPictures(3);
  open();
  EXPECT_EQ(carouselPicture(), "http://127.0.0.1:9/dimg//pic/0.jpg");
  const std::vector<std::string> expected = {"/pic/1.jpg", "/pic/2.jpg", "/pic/0.jpg"};
  for (const auto& next : expected) {
    driver.advance(3.0);
    driver.settle();
    EXPECT_TRUE(carouselPicture().ends_with(next)) << carouselPicture();
  }
  // A short swipe changes nothing; a long one once; after it the timer is gone.
  auto* carousel = driver.findByClass("WDRImageView");
  driver.drag(*carousel, 40, 0);
  driver.settle();
  EXPECT_TRUE(carouselPicture().ends_with("/pic/0.jpg"));
  driver.drag(*carousel, 200, 0);
  driver.settle();
  EXPECT_TRUE(carouselPicture().ends_with("/pic/1.jpg")) << carouselPicture();
  driver.advance(9.0);
  driver.settle();
  EXPECT_TRUE(carouselPicture().ends_with("/pic/1.jpg"));
  driver.drag(*carousel, -200, 0);
  driver.settle();
  EXPECT_TRUE(carouselPicture().ends_with("/pic/0.jpg"));
  driver.drag(*carousel, -200, 0);
  driver.settle();
  EXPECT_TRUE(carouselPicture().ends_with("/pic/2.jpg")) << "before the first comes the last";
}

// A web picture that arrives after the carousel has moved on to a picture
// on the device is not shown over it.
TEST_F(CityInfoTest, ALateWebPictureDoesNotCoverTheLocalPictureShownSince) {
  LocalHttpServer server;
  std::promise<void> gate;
  const auto gateOpen = gate.get_future().share();
  const auto bytes = platform::encodePng(platform::Bitmap{2, 2, std::vector<std::uint8_t>(16, 90)});
  const std::string png(bytes.begin(), bytes.end());
  server.server().Get("/dimg/pic/1.png", [gateOpen, png](const httplib::Request&, httplib::Response& res) {
    gateOpen.wait();
    res.set_content(png, "image/png");
  });
  test.context().configOverrides[WDRSysConfig::kWebDimgKey] = server.url("/dimg");
  test.reachability().setReachable(true, /*wifi=*/true);
  for (const char* path : {"/pic/0.png", "/pic/1.png"}) {
    WDRImg image;
    image.midImg = path;
    city->imgArray.push_back(image);
  }
  std::filesystem::create_directories(WDRSysConfig::getImageForderPath());
  const auto local = *WDRSysConfig::getImagePath("/pic/0.png");
  std::ofstream(local, std::ios::binary) << png;
  open();
  ASSERT_NE(carouselView(), nullptr);
  EXPECT_EQ(carouselView()->image().file, local);
  driver.advance(3.0);  // picture 1 is asked for and held back
  EXPECT_EQ(carouselPicture(), server.url("/dimg/pic/1.png"));
  driver.advance(3.0);  // back to picture 0, from the device
  EXPECT_EQ(carouselView()->image().file, local);
  gate.set_value();
  driver.settle();
  ASSERT_TRUE(std::filesystem::exists(*WDRSysConfig::getImagePath("/pic/1.png"))) << "the download ended";
  EXPECT_EQ(carouselView()->image().file, local);
}

}  // namespace
}  // namespace wandora::testing
