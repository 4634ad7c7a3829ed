// Browsing a city against the reference guide server, through the driver:
// home -> channel -> group -> list by distance -> detail -> a member's
// comment -> it is on the page.
#include <gtest/gtest.h>

#include "geo/WDRPositionSession.h"
#include "integration/AppJourney.h"
#include "server/WDRAppCache.h"
#include "server/WDRChannelService.h"
#include "server/WDRMemberService.h"
#include "ui/TableView.h"
#include "ui/WebView.h"

namespace wandora {
namespace {

class ChannelsJourneyTest : public testing::AppJourney {
 protected:
  ChannelsJourneyTest() { test.reachability().setReachable(true); }
};

TEST_F(ChannelsJourneyTest, HomeChannelListByDistanceDetailCommentAppearsOnThePage) {
  WDRAppCache::clearCache();
  launch();
  driver.settle();
  ASSERT_EQ(driver.alert(), nullptr) << "the demo server offers no newer client than this one";
  ASSERT_EQ(frontName(), "WDRSelectCityController");
  driver.tapText("杭州");
  driver.settle();
  ASSERT_EQ(frontName(), "WDRButtomViewController");

  // Standing at the north end of the lake.
  platform::Location here;
  here.latitude = 30.2596;
  here.longitude = 120.1532;
  WDRPositionSession::setCoordinate(here);

  driver.advance(1);  // the home pager settles on its first page
  driver.tapText("景点");
  driver.settle();
  driver.advance(1);  // the push ends
  ASSERT_EQ(frontName(), "WDRChannelListController");
  driver.tapText("西湖景区");
  driver.settle();
  driver.advance(1);  // the push ends
  ASSERT_EQ(front()->title(), "西湖景区");
  driver.tap(*driver.findByImage("hometabs3n.png"));  // the order bar
  driver.advance(1);
  driver.tapText("按距离");
  driver.settle();
  driver.advance(1);  // the push ends
  auto* table = driver.findKind<ui::TableView>();
  ASSERT_NE(table, nullptr);
  ASSERT_GT(table->numberOfRows(0), 1);
  driver.selectRow(*table, {0, 0});
  driver.settle();
  driver.advance(1);  // the push ends
  ASSERT_EQ(frontName(), "WDRHotspotsInfoViewController");
  EXPECT_FALSE(front()->title().empty());

  auto* web = driver.findKind<ui::WebView>();
  ASSERT_NE(web, nullptr);
  driver.finishLoad(*web);
  driver.settle();
  driver.advance(1);  // the push ends

  // A member logs in and comments from the page.
  WDRMember member;
  member.mobile = "13912340016";
  member.password = "walk&talk";
  auto registered = WDRMemberService::regist(member);
  ASSERT_TRUE(registered);
  auto login = WDRMemberService::login(member);
  ASSERT_TRUE(login && login->success);
  WDRAppCache::setMemberFetcher(
      [](std::int64_t id) { return std::make_shared<WDRMember>(WDRMemberService::getMemberById(id)); });
  WDRAppCache::changeCurrentMember(login->memberId);
  driver.navigateFrame(*web, "data:text/plain,wandora!addComment?content=雪后断桥真美&level=5");
  driver.settle();
  driver.advance(1);  // the push ends
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "点评成功");
  driver.pressAlertButton("确定");
  const auto& scripts = driver.scripts(*web);
  auto list = std::find_if(scripts.rbegin(), scripts.rend(),
                           [](const std::string& s) { return s.rfind("getCMList('", 0) == 0; });
  ASSERT_NE(list, scripts.rend());
  EXPECT_NE(list->find("雪后断桥真美"), std::string::npos) << *list;
}

// The server's keyword search gets every keyword as it was typed: what it finds
// is what a plain substring match of the names and tags of the city finds.
TEST_F(ChannelsJourneyTest, ServerSearchFindsHostileKeywordsLiterally) {
  const auto all = WDRChannelService::requestChannelListByCityId(261, "");
  ASSERT_GT(all.size(), 5u) << "an empty keyword lists every content channel";
  const std::vector<std::string> keywords = {"西湖",
                                             "湖",
                                             "'",
                                             "\"",
                                             "%",
                                             "_",
                                             "\\",
                                             "&",
                                             "#",
                                             "+",
                                             "?",
                                             "=",
                                             "/",
                                             "😀",
                                             "' OR '1'='1",
                                             "%25",
                                             "景%",
                                             "西湖&cityId=1",
                                             std::string(60, 'x'),
                                             all.front().name.value_or("")};
  for (const auto& keyword : keywords) {
    SCOPED_TRACE(keyword);
    std::vector<std::int32_t> expected, found;
    for (const auto& c : all) {
      const bool named = c.name && c.name->find(keyword) != std::string::npos;
      const bool tagged = c.tag && c.tag->find(keyword) != std::string::npos;
      if (named || tagged) expected.push_back(c.channelId);
    }
    for (const auto& c : WDRChannelService::requestChannelListByCityId(261, keyword))
      found.push_back(c.channelId);
    EXPECT_EQ(found, expected);
  }
}

}  // namespace
}  // namespace wandora
