#include <algorithm>

#include "platform/SystemServices.h"
#include "screens/channels/ChannelsFixture.h"
#include "screens/channels/WDRHotspotsInfoViewController.h"
#include "server/WDRMember.h"
#include "ui/Alert.h"
#include "ui/WebView.h"

namespace wandora::testing {
namespace {

struct HotspotDetailTest : ChannelsFixture {
  std::shared_ptr<platform::RecordingUrlOpener> opened = std::make_shared<platform::RecordingUrlOpener>();
  std::vector<std::tuple<int, int, std::int64_t, int>> pagesAsked;
  std::vector<WDRComment> commentsSent;
  std::vector<WDRAddContent> supplementsSent;
  std::vector<std::pair<int, std::int32_t>> views;
  bool accept = true;
  WDRHotspot hotspot;

  HotspotDetailTest() {
    test.context().services["urlOpener"] = opened;
    hotspot.hotspotId = 1002;
    hotspot.hotspotName = "断桥残雪";
    hotspot.description = "白堤东端。电话@{tel:057187969691}";
    hotspot.phone = "0";
    hotspot.isDownload = 1;
    auto& s = appContext.services<ChannelsServices>();
    s.getCMList = [this](int page, int type, std::int64_t target, int member) -> std::optional<std::string> {
      pagesAsked.emplace_back(page, type, target, member);
      return std::string(R"({"list":[{"content":"好看","memberName":"游客"}],"page":)") + std::to_string(page) + "}";
    };
    s.addComment = [this](const WDRComment& c) {
      commentsSent.push_back(c);
      return accept;
    };
    s.addAddContent = [this](const WDRAddContent& c) {
      supplementsSent.push_back(c);
      return accept;
    };
    s.recordContentView = [this](int type, std::int32_t id) { views.emplace_back(type, id); };
    s.getHotspotById = [this](std::int32_t id) -> std::optional<WDRHotspot> {
      if (id != hotspot.hotspotId) return std::nullopt;
      return hotspot;
    };
  }

  void logIn() {
    WDRAppCache::setMemberFetcher([](std::int64_t id) {
      auto m = std::make_shared<WDRMember>();
      m->memberId = static_cast<std::int32_t>(id);
      m->memberName = "旅人";
      return m;
    });
    WDRAppCache::changeCurrentMember(77);
  }

  void open() {
    HotspotArguments args;
    args.hotspot = hotspot;
    nav = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    driver.window().setRootViewController(nav);
    nav->pushViewController(appContext.registry().make(screens::kHotspotsInfo, args), false);
    driver.settle();
    driver.finishLoad(web());
    driver.settle();
  }
  ui::WebView& web() { return *driver.findKind<ui::WebView>(); }
  std::vector<std::string> scripts() { return driver.scripts(web()); }
  bool ran(const std::string& prefix) {
    auto s = scripts();
    return std::any_of(s.begin(), s.end(), [&](const std::string& x) { return x.rfind(prefix, 0) == 0; });
  }
};

TEST_F(HotspotDetailTest, OnlineLoadsTheOnlinePageAndSendsTheHotspotWithItsButtons) {
  open();
  EXPECT_EQ(top()->title(), "断桥残雪");
  EXPECT_NE(web().html().find("getHotspotInfo"), std::string::npos);
  EXPECT_NE(web().baseURL().find("pages/"), std::string::npos);
  ASSERT_TRUE(ran("getHotspotInfo('"));
  const auto script = scripts().front();
  EXPECT_NE(script.find("callphone"), std::string::npos) << "the telephone markup became a button";
  EXPECT_EQ(views, (std::vector<std::pair<int, std::int32_t>>{{3, 1002}}));
  EXPECT_NE(driver.findByText("签到"), nullptr);
  for (const char* title : {"导航", "位置", "收藏", "分享"})
    EXPECT_NE(driver.findByText(title), nullptr) << title;
  EXPECT_EQ(driver.findByText("讲解"), nullptr) << "no audio";
}

TEST_F(HotspotDetailTest, OfflineLoadsTheOfflinePageAndRecordsNoView) {
  test.reachability().setReachable(false);
  open();
  EXPECT_TRUE(views.empty());
  ASSERT_TRUE(ran("getHotspotInfo('"));
}

TEST_F(HotspotDetailTest, BarTitlesByAudioAndFavourite) {
  using V = std::vector<std::string>;
  EXPECT_EQ(WDRHotspotsInfoViewController::barTitles(false, true), (V{"导航", "位置", "分享"}));
  EXPECT_EQ(WDRHotspotsInfoViewController::barTitles(false, false), (V{"导航", "位置", "收藏", "分享"}));
  EXPECT_EQ(WDRHotspotsInfoViewController::barTitles(true, true), (V{"导航", "讲解", "位置", "分享"}));
  EXPECT_EQ(WDRHotspotsInfoViewController::barTitles(true, false), (V{"导航", "讲解", "位置", "收藏", "分享"}));
  WDRHotspot h;
  h.phone = "1";
  EXPECT_NE(WDRHotspotsInfoViewController::telephoneOf(h), "1") << "a one-character phone uses the service number";
  h.phone = "057112345678";
  EXPECT_EQ(WDRHotspotsInfoViewController::telephoneOf(h), "057112345678");
}

TEST_F(HotspotDetailTest, GetMoreFetchesThatPageForThePage) {
  open();
  EXPECT_TRUE(driver.navigate(web(), "data:text/plain,wandora!getMore?ps=2"));
  driver.settle();
  ASSERT_EQ(pagesAsked.size(), 1u);
  EXPECT_EQ(pagesAsked[0], std::make_tuple(2, 2, std::int64_t{1002}, 0));
  EXPECT_TRUE(ran("getCMList('"));
}

TEST_F(HotspotDetailTest, HashLinksAreRefusedAndPlainLinksAllowed) {
  open();
  EXPECT_FALSE(driver.navigate(web(), "file:///pages/#"));
  EXPECT_TRUE(driver.navigate(web(), "file:///pages/other.html"));
}

TEST_F(HotspotDetailTest, CommentingWithoutAMemberAsksToLogIn) {
  open();
  driver.navigate(web(), "data:text/plain,wandora!addComment?content=好&level=4");
  driver.settle();
  EXPECT_TRUE(commentsSent.empty());
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "您尚未登录,不能提交评论");
  driver.pressAlertButton("确定");
  EXPECT_EQ(topName(), "WDRMemberLoginViewController");
}

TEST_F(HotspotDetailTest, AMemberCommentIsSentThenThePageIsRefreshedOnceWithThanks) {
  logIn();
  open();
  driver.navigate(web(), "data:text/plain,wandora!addComment?content=a@61b@38c&level=4");
  driver.settle();
  ASSERT_EQ(commentsSent.size(), 1u);
  EXPECT_EQ(commentsSent[0].content, "a=b&c");
  EXPECT_EQ(commentsSent[0].evaLevel, 4);
  EXPECT_EQ(commentsSent[0].targetId, 1002);
  EXPECT_EQ(commentsSent[0].commentType, 2);
  EXPECT_EQ(commentsSent[0].member.memberId, 77);
  EXPECT_TRUE(ran("clearCMList()"));
  ASSERT_EQ(pagesAsked.size(), 1u);
  EXPECT_EQ(std::get<3>(pagesAsked[0]), 77);
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "点评成功");
  driver.pressAlertButton("确定");
  driver.navigate(web(), "data:text/plain,wandora!getMore?ps=1");
  driver.settle();
  EXPECT_EQ(driver.alert(), nullptr) << "the thanks are said once";
}

TEST_F(HotspotDetailTest, ARefusedCommentTellsThePage) {
  logIn();
  accept = false;
  open();
  driver.navigate(web(), "data:text/plain,wandora!addComment?content=x&level=1");
  driver.settle();
  EXPECT_TRUE(ran("showMsg('点评失败,请稍后再试')"));
}

TEST_F(HotspotDetailTest, SupplementsNeedAMemberAndSayHowTheyWent) {
  open();
  driver.navigate(web(), "data:text/plain,wandora!additional?content=x");
  driver.settle();
  EXPECT_EQ(driver.alert()->message(), "您尚未登录,不能提交补充");
  driver.pressAlertButton("确定");
  nav->popViewController(false);
  driver.settle();
  logIn();
  driver.navigate(web(), "data:text/plain,wandora!additional?content=停车场在北门");
  driver.settle();
  ASSERT_EQ(supplementsSent.size(), 1u);
  EXPECT_EQ(supplementsSent[0].member.memberId, 77);
  EXPECT_EQ(driver.alert()->message(), "补充提交成功,等待编辑审核中");
}

TEST_F(HotspotDetailTest, CallPhoneDialsOnlyPlausibleNumbers) {
  open();
  driver.navigate(web(), "data:text/plain,wandora!callPhone?phoneNo=057187969691");
  driver.navigate(web(), "data:text/plain,wandora!callPhone?phoneNo=12;rm");
  driver.navigate(web(), "data:text/plain,wandora!callPhone?phoneNo=123");
  EXPECT_EQ(opened->urls(), (std::vector<std::string>{"tel:057187969691"}));
}

TEST_F(HotspotDetailTest, MapAndNavigateReferencesOpenThroughTheRegistry) {
  open();
  driver.navigate(web(), "data:text/plain,wandora!toMap?hotspotId=1002");
  driver.settle();
  EXPECT_EQ(topName(), "WDRHotspotMapViewController");
  nav->popViewController(false);
  driver.settle();
  driver.navigate(web(), "data:text/plain,wandora!toNav?hotspotId=1002");
  driver.settle();
  EXPECT_EQ(topName(), "WDRNavViewController");
  nav->popViewController(false);
  driver.settle();
  test.reachability().setReachable(false);
  driver.navigate(web(), "data:text/plain,wandora!toNav?hotspotId=1002");
  driver.settle();
  EXPECT_EQ(driver.alert()->message(), "你的网络未链接");
}

TEST_F(HotspotDetailTest, HostileNamesReachThePageAsAnEscapedString) {
  hotspot.hotspotName = "</script><img src=x onerror=alert(1)>'\"";
  open();
  ASSERT_TRUE(ran("getHotspotInfo('"));
  const auto script = scripts().front();
  EXPECT_EQ(script.find("</script>"), std::string::npos);
  // The argument is one single-quoted literal: no unescaped apostrophe inside.
  const auto body = script.substr(std::string("getHotspotInfo('").size());
  const auto end = body.rfind("')");
  ASSERT_NE(end, std::string::npos);
  for (std::size_t i = 0; i < end; ++i) {
    if (body[i] == '\'') {
      EXPECT_EQ(body[i - 1], '\\') << body;
    }
  }
}

}  // namespace
}  // namespace wandora::testing
