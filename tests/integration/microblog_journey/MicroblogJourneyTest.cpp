// A traveller binds his Sina account while sharing a hotspot from its
// detail, the post reaches the emulated service's timeline, and the trends
// tab shows the city's statuses and topics — through the screens, against
// the reference guide server with its demo data.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <regex>

#include <nlohmann/json.hpp>

#include "integration/AppJourney.h"
#include "integration/GuideServerClient.h"
#include "platform/KeyStore.h"
#include "platform/testing/TestContext.h"
#include "screens/common/ScreenNames.h"
#include "server/WDRAppCache.h"
#include "server/WDRHotspotService.h"
#include "server/microblog/WDRMicroblogTokens.h"
#include "ui/TableView.h"
#include "ui/TextView.h"
#include "ui/WebView.h"

namespace wandora {
namespace {

class MicroblogJourneyTest : public testing::AppJourney {
 protected:
  MicroblogJourneyTest() {
    testing::prepareClientFor(*server_, test);
    test.reachability().setReachable(true);
  }

  static int port() { return std::stoi(server_->base().substr(server_->base().rfind(':') + 1)); }
  httplib::Result get(const std::string& pathAndQuery) {
    httplib::Client client("127.0.0.1", port());
    client.set_follow_location(false);
    return client.Get(pathAndQuery.c_str());
  }
  std::string pathOf(const std::string& url) { return "/" + url.substr(server_->base().size()); }
  // What the user's tap on "授权" leads to: the address the page sends him to.
  std::string grant(const std::string& pageUrl) {
    auto page = get(pathOf(pageUrl));
    if (!page || page->status != 200) return {};
    std::smatch match;
    std::regex link(R"re(id="grant" href="([^"]+)")re");
    if (!std::regex_search(page->body, match, link)) return {};
    std::string href = match[1];
    for (std::string::size_type at; (at = href.find("&amp;")) != std::string::npos;)
      href.replace(at, 5, "&");
    auto granted = get(href);
    return granted ? granted->get_header_value("Location") : std::string();
  }

  std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(MicroblogJourneyTest, BindShareSeeItInTheTimelineAndTheCityTrends) {
  ASSERT_TRUE(WDRAppCache::changeCurrentCity(261));
  auto hotspot = WDRHotspotService::getHotspotById(1002);
  ASSERT_TRUE(hotspot.has_value());

  // The hotspot's detail, its action bar's share menu, the Sina share.
  HotspotArguments detail;
  detail.hotspot = *hotspot;
  nav =
      std::make_shared<ui::NavigationController>(appContext.registry().make(screens::kHotspotsInfo, detail));
  driver.window().setRootViewController(nav);
  driver.settle();
  driver.tapText("分享");
  driver.settle();
  driver.tapText("分享到新浪");
  driver.settle();
  driver.advance(1);
  ASSERT_EQ(frontName(), "WDRSinaSendViewController");
  auto* text = driver.findKind<ui::TextView>();
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->text().find("我在断桥残雪,到此一游!"), std::string::npos) << text->text();
  EXPECT_NE(text->text().find("#漫游西湖#"), std::string::npos) << text->text();  // the demo's topic
  const std::string shared = text->text();

  // No account yet: the send opens the log-in; the user grants it.
  front()->navigationItem().rightBarButtonItem()->action();
  driver.settle();
  ASSERT_EQ(frontName(), "SinaAuthorizeController");
  driver.advance(0.3);
  driver.settle();
  auto* web = driver.findKind<ui::WebView>();
  ASSERT_NE(web, nullptr);
  auto callback = grant(web->currentURL());
  ASSERT_EQ(callback.rfind("http://sina-callback.invalid/?code=", 0), 0u) << callback;
  EXPECT_FALSE(driver.navigate(*web, callback));
  driver.settle();
  driver.advance(1);
  ASSERT_EQ(frontName(), "WDRSinaSendViewController");
  EXPECT_EQ(WDRAppCache::getStoreCacheValue("SINA_WEIBO_KEY"), "西湖旅人");
  EXPECT_TRUE(WDRAppCache::getIsLogin());  // the account logged in as a guide member

  // Sent again: reported with the topic, then posted.
  front()->navigationItem().rightBarButtonItem()->action();
  driver.settle();
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "微博发送成功！");
  driver.pressAlertButton("确定");
  driver.settle();
  driver.advance(1);
  EXPECT_EQ(frontName(), "WDRHotspotsInfoViewController");

  auto token = WDRMicroblogTokens::sina();
  ASSERT_TRUE(token.has_value());
  auto timeline = get("/sina/statuses/user_timeline.json?access_token=" + token->accessToken);
  ASSERT_TRUE(timeline);
  ASSERT_EQ(timeline->status, 200);
  auto statuses = nlohmann::json::parse(timeline->body)["statuses"];
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses[0]["text"], shared + "@漫途客官方");

  // The trends tab of the city.
  auto trends = appContext.registry().make(screens::kTrendList);
  nav = std::make_shared<ui::NavigationController>(trends);
  driver.window().setRootViewController(nav);
  driver.settle();
  auto* table = driver.findKind<ui::TableView>();
  ASSERT_NE(table, nullptr);
  const int section = table->numberOfSections() - 1;
  EXPECT_GE(table->numberOfRows(section), 4);
  EXPECT_NE(driver.findByText("摄影的猫"), nullptr);
  EXPECT_NE(driver.findByText("#漫游西湖#雷峰夕照，今天的云刚刚好。"), nullptr);
  EXPECT_NE(driver.findByText("1391234****"), nullptr);
}

}  // namespace
}  // namespace wandora
