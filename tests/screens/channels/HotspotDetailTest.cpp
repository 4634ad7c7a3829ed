/*
 * Checks the hotspot detail screen: its web page, the native comment tab, the action bar,
 * dialling, links in content and the audio commentary player. HotspotDetailTest replaces the
 * channel services with fakes that record every comment page asked for, comment, supplement, view,
 * favourite toggle and download. The fakes' answers follow the fields accept, housed,
 * downloadWorks, downloadFailure and commentAnswer. Tests set those fields and then call open,
 * which pushes the detail for hotspot over a plain root and finishes the page load. logIn makes
 * member 77 current, and web, scripts and ran read what the page received.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>
#include <utility>
#include <vector>

#include "platform/AudioPlayer.h"
#include "platform/SystemServices.h"
#include "platform/testing/TestContext.h"
#include "screens/channels/ChannelsFixture.h"
#include "screens/channels/NativeComment.h"
#include "screens/channels/WDRHotspotsInfoViewController.h"
#include "screens/common/DownloadNotice.h"
#include "screens/common/SilentWav.h"
#include "screens/guide/GuideServices.h"
#include "screens/guide/WDRPhotoViewController.h"
#include "server/WDRColContentService.h"
#include "server/WDRMember.h"
#include "store/dao/WDRColContentDao.h"
#include "ui/Alert.h"
#include "ui/TextField.h"
#include "ui/WebView.h"

namespace wandora::testing {
namespace {

struct HotspotDetailTest : ChannelsFixture {
  // Each entry is (page, type, target, member) as passed to getCMList.
  std::vector<std::tuple<int, int, std::int64_t, int>> pagesAsked;
  std::vector<WDRComment> commentsSent;
  std::vector<WDRAddContent> supplementsSent;
  std::vector<std::pair<int, std::int32_t>> views;
  // The fetches made while open ran, kept apart so that pagesAsked holds only the later ones.
  std::vector<std::tuple<int, int, std::int64_t, int>> openingFetches;
  std::vector<std::int32_t> toggled;
  std::vector<std::string> downloads;
  // The answer of both the comment fake and the supplement fake.
  bool accept = true;
  // The current favourite state: putInHouse flips it and returns the matching button image.
  bool housed = false;
  bool downloadWorks = true;
  // The failure that a failing download reports.
  platform::DownloadFailure downloadFailure = platform::DownloadFailure::kNetwork;
  std::string commentAnswer =
      R"({"list":[{"content":"好看","memberName":"游客","createDateStr":"2026-12-01"}]})";
  // Read by open and by getHotspotById; tests change it before calling open.
  WDRHotspot hotspot;

  HotspotDetailTest() {
    hotspot.hotspotId = 1002;
    hotspot.hotspotName = "断桥残雪";
    // The description carries telephone markup, which reaches the page as a call button.
    hotspot.description = "白堤东端。电话@{tel:057187969691}";
    // A one-character phone, which telephoneOf does not take as the number.
    hotspot.phone = "0";
    hotspot.isDownload = 1;
    auto& s = appContext.services<ChannelsServices>();
    s.getCMList = [this](int page, int type, std::int64_t target, int member) -> std::optional<std::string> {
      pagesAsked.emplace_back(page, type, target, member);
      return commentAnswer;
    };
    s.fetchMemberPicture = [](const std::string&) {};
    s.isInHouse = [this](std::int32_t) { return housed; };
    s.putInHouse = [this](std::int32_t channel) {
      toggled.push_back(channel);
      housed = !housed;
      WDRHouseContentService::Toggle t;
      t.isFavourite = housed;
      t.buttonImage =
          housed ? WDRHouseContentService::kButtonSelectedImage : WDRHouseContentService::kButtonImage;
      return t;
    };
    s.downloadFile = [this](const std::string& url, const std::string& file,
                            std::function<void(double)> progress) -> CommentaryFetch {
      downloads.push_back(url);
      if (!downloadWorks) return CommentaryFetch::failed(downloadFailure);
      // Progress is reported once, at halfway, and only when a callback is given.
      if (progress) progress(0.5);
      // A successful download writes a 30-second silent WAV, so the player gets real audio of a
      // known length.
      writeSilentWav(file, 30);
      return true;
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
    // The fetcher builds member 77, named 旅人, on demand; changeCurrentMember then makes that
    // member current.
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
    // A plain root below the detail keeps a stack, so screens pushed over the detail can be popped
    // back to it.
    nav = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    driver.window().setRootViewController(nav);
    nav->pushViewController(appContext.registry().make(screens::kHotspotsInfo, args), false);
    driver.settle();
    // The page's load is finished by hand, and settle then runs what follows it.
    driver.finishLoad(web());
    driver.settle();
    // The native comment area and the page each fetch the first page as the
    // screen opens.
    openingFetches = pagesAsked;
    pagesAsked.clear();
  }
  ui::Button* barButton(const std::string& title) {
    // Returns the first button whose current title matches, or nullptr.
    for (auto* v : driver.findAll([&](ui::View& view) {
           auto* b = dynamic_cast<ui::Button*>(&view);
           return b && b->currentTitle() == title;
         }))
      return static_cast<ui::Button*>(v);
    return nullptr;
  }
  ui::WebView& web() { return *driver.findKind<ui::WebView>(); }
  std::vector<std::string> scripts() { return driver.scripts(web()); }
  // Tells whether any script the page received starts with prefix; rfind at position 0 is a
  // starts-with check.
  bool ran(const std::string& prefix) {
    auto s = scripts();
    return std::any_of(s.begin(), s.end(), [&](const std::string& x) { return x.rfind(prefix, 0) == 0; });
  }
};

// The app's own wiring of the view records (not the counting fakes): a view
// that is no commentary is kept, until its upload, with an empty listening
// time, which the upload sends as "".
TEST(ContentViewRecords, ViewsOtherThanCommentaryCarryAnEmptyListeningTime) {
  // The real defaults of both service sets are used here; each case gets a fresh TestContext and
  // its own database.
  const std::vector<std::pair<const char*, std::function<void(int, std::int32_t)>>> cases = {
      {"guide screens", GuideServices::defaults().recordContentView},
      {"channel screens", ChannelsServices::defaults().recordContentView},
  };
  for (const auto& [screens, record] : cases) {
    SCOPED_TRACE(screens);
    platform::testing::TestContext test;
    // Nothing answers there: the upload fails and the row stays pending.
    test.context().configOverrides[WDRSysConfig::kWebApiKey] = "http://127.0.0.1:9/api/";
    std::filesystem::create_directories(WDRSysConfig::getDocumentsPath());
    ASSERT_TRUE(WDRSysConfig::initDataBase());
    // A special-message view of object 7 is a view that is no commentary.
    record(WDRColContentService::kTypeSpecialMessage, 7);
    // The failed upload leaves exactly this one row unsynced.
    const auto pending = WDRColContentDao().getNoSyncColContents();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].objId, 7);
    EXPECT_EQ(pending[0].audioTime, "");
  }
}

TEST_F(HotspotDetailTest, APictureOpensTheViewerOverTheDetailAndItsBackButtonClosesIt) {
  WDRImg picture;
  picture.midImg = "m/1.jpg";
  hotspot.imgArray = {picture};
  open();
  auto* detail = nav->topViewController();
  // Pictures are the Button subviews of any ScrollView; one image gives one button.
  auto strips = driver.findAll([](ui::View& v) { return v.className() == std::string("ScrollView"); });
  std::vector<ui::View*> pictures;
  for (auto* strip : strips)
    for (auto& sub : strip->subviews())
      if (sub->className() == std::string("Button")) pictures.push_back(sub.get());
  ASSERT_EQ(pictures.size(), 1u);
  driver.tap(*pictures.front());
  driver.settle();
  // The viewer is presented modally, so the detail stays the top of the navigation stack.
  auto* viewer = dynamic_cast<WDRPhotoViewController*>(nav->modalViewController());
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(nav->topViewController(), detail);
  // A tap on the viewer and a one-second advance come before the viewer's back control is looked
  // for.
  driver.tap(*viewer->view());
  driver.advance(1.0);
  driver.settle();
  auto* close = driver.find(
      [&](ui::View& v) { return v.displayedText() == "返回" && v.isDescendantOf(viewer->view().get()); });
  ASSERT_NE(close, nullptr);
  driver.tap(*close);
  driver.settle();
  EXPECT_EQ(nav->modalViewController(), nullptr);
}

TEST_F(HotspotDetailTest, OnlineLoadsTheOnlinePageAndSendsTheHotspotWithItsButtons) {
  open();
  EXPECT_EQ(top()->title(), "断桥残雪");
  // The page HTML must call getHotspotInfo, and its base URL must lie under pages/.
  EXPECT_NE(web().html().find("getHotspotInfo"), std::string::npos);
  EXPECT_NE(web().baseURL().find("pages/"), std::string::npos);
  ASSERT_TRUE(ran("getHotspotInfo('"));
  const auto script = scripts().front();
  EXPECT_NE(script.find("callphone"), std::string::npos) << "the telephone markup became a button";
  // The view is recorded once, as type 3 with the hotspot's id.
  EXPECT_EQ(views, (std::vector<std::pair<int, std::int32_t>>{{3, 1002}}));
  EXPECT_NE(driver.findByText("签到"), nullptr);
  for (const char* title : {"导航", "位置", "收藏", "分享"})
    EXPECT_NE(driver.findByText(title), nullptr) << title;
  // With no audioPath, the bar has no 讲解 button.
  EXPECT_EQ(driver.findByText("讲解"), nullptr) << "no audio";
}

TEST_F(HotspotDetailTest, ALongNameScrollsInTheTitleEachTimeTheScreenAppears) {
  hotspot.hotspotName = "西溪国家湿地公园";
  open();
  expectScrollingTitleOnEveryAppearance(*nav, "西溪国家湿地公园");
}

TEST_F(HotspotDetailTest, ThePageScrollsWithoutBouncingOrIndicatorOnceLoaded) {
  open();
  EXPECT_FALSE(web().bounces);
  EXPECT_FALSE(web().showsVerticalScrollIndicator);
}

TEST_F(HotspotDetailTest, OfflineLoadsTheOfflinePageAndRecordsNoView) {
  // Offline, the detail records no view, and the page it loads gets no comment list.
  test.reachability().setReachable(false);
  open();
  EXPECT_TRUE(views.empty());
  ASSERT_TRUE(ran("getHotspotInfo('"));
  EXPECT_FALSE(ran("getCMList(")) << "the offline page has no comment list";
}

TEST_F(HotspotDetailTest, BarTitlesByAudioAndFavourite) {
  using V = std::vector<std::string>;
  // The first flag adds 讲解 after 导航; the second flag, when true, leaves out 收藏.
  EXPECT_EQ(WDRHotspotsInfoViewController::barTitles(false, true), (V{"导航", "位置", "分享"}));
  EXPECT_EQ(WDRHotspotsInfoViewController::barTitles(false, false), (V{"导航", "位置", "收藏", "分享"}));
  EXPECT_EQ(WDRHotspotsInfoViewController::barTitles(true, true), (V{"导航", "讲解", "位置", "分享"}));
  EXPECT_EQ(WDRHotspotsInfoViewController::barTitles(true, false),
            (V{"导航", "讲解", "位置", "收藏", "分享"}));
  WDRHotspot h;
  // Both one-character values are passed over for another number, while a full number is used as
  // given.
  for (const char* one : {"1", "无"}) {
    h.phone = one;
    EXPECT_NE(WDRHotspotsInfoViewController::telephoneOf(h), one)
        << "a one-character phone uses the service number: " << one;
  }
  h.phone = "057112345678";
  EXPECT_EQ(WDRHotspotsInfoViewController::telephoneOf(h), "057112345678");
}

TEST_F(HotspotDetailTest, GetMoreFetchesThatPageForThePage) {
  open();
  // getMore?ps=2 asks for page 2 of type 2 for hotspot 1002, with member 0 because nobody is
  // logged in, and the answer reaches the page through getCMList.
  EXPECT_TRUE(driver.navigateFrame(web(), "data:text/plain,wandora!getMore?ps=2"));
  driver.settle();
  ASSERT_EQ(pagesAsked.size(), 1u);
  EXPECT_EQ(pagesAsked[0], std::make_tuple(2, 2, std::int64_t{1002}, 0));
  EXPECT_TRUE(ran("getCMList('"));
}

TEST_F(HotspotDetailTest, TheOnlinePageGetsTheFirstCommentPageAsItOpens) {
  open();
  const auto shown = scripts();
  // Only one of the two opening fetches reaches the page as a script; the other feeds the native
  // comment tab.
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                          [](const std::string& s) { return s.rfind("getCMList(", 0) == 0; }),
            1);
}

TEST_F(HotspotDetailTest, TheCommentListComesBeforeTheCommentersPictures) {
  open();
  expectTheListBeforeTheCommentersPictures(web());
}

TEST_F(HotspotDetailTest, AMissingCommentPageReachesThePageAsNull) {
  open();
  expectMissingCommentPagesReachThePage(web());
}

TEST_F(HotspotDetailTest, HashLinksAreRefused) {
  open();
  // A bare hash link is refused both as a top-level navigation and as a frame navigation.
  EXPECT_FALSE(driver.navigate(web(), "file:///pages/#"));
  EXPECT_FALSE(driver.navigateFrame(web(), "file:///pages/#"));
}

// A link in server content never acts in the member's name: whatever its
// form, following it sends no comment, dials nothing and opens no screen.
// Only a web address is offered, to open outside the application once the
// reader agrees; the page's own scripts still send their commands.
TEST_F(HotspotDetailTest, LinksInContentNeverActAndOnlyWebAddressesAreOfferedOutside) {
  // A member is logged in, so a comment would be accepted if any link could send one.
  logIn();
  open();
  const std::string page = web().currentURL();
  struct Case {
    const char* url;
    bool offered;  // opened outside after the reader agrees
  };
  // Only http or https addresses with a host are offered, whatever the case of the scheme or the
  // encoding of the rest. Command addresses, file and javascript addresses, bare commands, tel:
  // and an http address with no host are all refused without a word.
  const Case links[] = {
      {"data:text/plain,wandora!addComment?content=spam&level=5", false},
      {"DATA:TEXT/PLAIN,wandora!addComment?content=spam&level=5", false},
      {"file:///pages/x!addComment?content=spam&level=5", false},     // relative
      {"file://evil.example/!callPhone?phoneNo=13800000000", false},  // "//host"
      {"file:///etc/passwd", false},
      {"javascript:location='data:text/plain,wandora!toMap?hotspotId=1'", false},
      {"wandora!toNav?hotspotId=1002", false},
      {"tel:13800000000", false},
      {"http://evil.example/!addComment?content=spam&level=5", true},        // "评论链接"
      {"https://evil.example/a%21callPhone%3FphoneNo%3D13800000000", true},  // encoded
      {"HTTP://EVIL.EXAMPLE/!TOMAP?HOTSPOTID=1002", true},                   // upper case
      {"http:///!toMap?hotspotId=1002", false},                              // no host
  };
  for (const auto& link : links) {
    SCOPED_TRACE(link.url);
    // Each link is tried both as a clicked link and as a submitted form.
    for (auto type : {ui::NavigationType::LinkClicked, ui::NavigationType::FormSubmitted}) {
      EXPECT_FALSE(driver.navigate(web(), link.url, type)) << "a followed link never loads in the app";
      driver.settle();
      if (link.offered) {
        ASSERT_NE(driver.alert(), nullptr);
        EXPECT_EQ(driver.alert()->title(), "打开链接");
        EXPECT_EQ(driver.alert()->message(), link.url);
        EXPECT_TRUE(opened->urls().empty()) << "opened before the reader agreed";
        // Cancelling the offer leaves the opener untouched.
        driver.pressAlertButton("取消");
        EXPECT_TRUE(opened->urls().empty());
      } else {
        EXPECT_EQ(driver.alert(), nullptr);
      }
    }
    // The same addresses reached through a frame are not the pages' channel
    // either (only the exact command prefix is).
    if (std::string(link.url).rfind("data:text/plain,wandora!", 0) != 0) {
      EXPECT_FALSE(driver.navigateFrame(web(), link.url));
      driver.settle();
      EXPECT_EQ(driver.alert(), nullptr);
    }
  }
  EXPECT_TRUE(commentsSent.empty()) << "no comment in the member's name";
  EXPECT_TRUE(supplementsSent.empty());
  EXPECT_TRUE(opened->urls().empty()) << "nothing dialled or opened";
  EXPECT_EQ(topName(), "WDRHotspotsInfoViewController") << "no screen opened";
  EXPECT_EQ(web().currentURL(), page) << "the page stayed";

  // Agreeing opens the web address outside, and only it.
  driver.navigate(web(), "https://example.com/a?b=1");
  // Pressing 打开 hands exactly this address to the URL opener.
  driver.pressAlertButton("打开");
  EXPECT_EQ(opened->urls(), std::vector<std::string>{"https://example.com/a?b=1"});

  // The page's own button still sends its command through the frame.
  driver.navigateFrame(web(), "data:text/plain,wandora!addComment?content=ok&level=5");
  driver.settle();
  ASSERT_EQ(commentsSent.size(), 1u);
  EXPECT_EQ(commentsSent[0].content, "ok");
}

TEST_F(HotspotDetailTest, CommentingWithoutAMemberAsksToLogIn) {
  // Without a member, the comment is not sent, and confirming the alert pushes the login screen.
  open();
  driver.navigateFrame(web(), "data:text/plain,wandora!addComment?content=好&level=4");
  driver.settle();
  EXPECT_TRUE(commentsSent.empty());
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "您尚未登录,不能提交评论");
  driver.pressAlertButton("确定");
  EXPECT_EQ(topName(), "WDRMemberLoginViewController");
}

TEST_F(HotspotDetailTest, AMemberCommentIsSentThenThePageIsRefreshedOnceWithThanks) {
  // The comment goes out with level 4, target 1002, type 2 and member 77, and the @ sequences in
  // the content arrive as = and &. The page's list is cleared, page 0 is asked for again once with
  // member 77, and a thank-you alert shows. A later getMore brings no second alert.
  logIn();
  open();
  driver.tapText("评论");
  auto* nativeText = driver.findKind<ui::TextField>();
  ASSERT_NE(nativeText, nullptr);
  // Half-written native text, left there before switching back to the page.
  nativeText->setText("写了一半");
  driver.tapText("详情");
  driver.navigateFrame(web(), "data:text/plain,wandora!addComment?content=a@61b@38c&level=4");
  driver.settle();
  EXPECT_EQ(nativeText->text(), "") << "the native comment text is emptied too";
  ASSERT_EQ(commentsSent.size(), 1u);
  EXPECT_EQ(commentsSent[0].content, "a=b&c");
  EXPECT_EQ(commentsSent[0].evaLevel, 4);
  EXPECT_EQ(commentsSent[0].targetId, 1002);
  EXPECT_EQ(commentsSent[0].commentType, 2);
  EXPECT_EQ(commentsSent[0].member.memberId, 77);
  EXPECT_TRUE(ran("clearCMList()"));
  ASSERT_EQ(pagesAsked.size(), 1u);
  // The refetch carries the member id in its fourth place.
  EXPECT_EQ(std::get<3>(pagesAsked[0]), 77);
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "点评成功");
  driver.pressAlertButton("确定");
  driver.navigateFrame(web(), "data:text/plain,wandora!getMore?ps=1");
  driver.settle();
  EXPECT_EQ(driver.alert(), nullptr) << "the thanks are said once";
}

TEST_F(HotspotDetailTest, ARefusedCommentTellsThePage) {
  logIn();
  accept = false;
  open();
  driver.navigateFrame(web(), "data:text/plain,wandora!addComment?content=x&level=1");
  driver.settle();
  // A refused comment reaches the page as a showMsg script.
  EXPECT_TRUE(ran("showMsg('点评失败,请稍后再试')"));
}

TEST_F(HotspotDetailTest, SupplementsNeedAMemberAndSayHowTheyWent) {
  // Without a member the supplement is refused. After logIn the same page sends it with member 77,
  // and the alert follows accept. The second supplement is sent even though it fails, so two are
  // recorded.
  open();
  driver.navigateFrame(web(), "data:text/plain,wandora!additional?content=x");
  driver.settle();
  EXPECT_EQ(driver.alert()->message(), "您尚未登录,不能提交补充");
  driver.pressAlertButton("确定");
  // Pops the login screen that the confirmed alert pushed.
  nav->popViewController(false);
  driver.settle();
  logIn();
  driver.navigateFrame(web(), "data:text/plain,wandora!additional?content=停车场在北门");
  driver.settle();
  ASSERT_EQ(supplementsSent.size(), 1u);
  EXPECT_EQ(supplementsSent[0].member.memberId, 77);
  EXPECT_EQ(driver.alert()->message(), "补充提交成功,等待编辑审核中");
  driver.pressAlertButton("确定");
  accept = false;
  driver.navigateFrame(web(), "data:text/plain,wandora!additional?content=again");
  driver.settle();
  EXPECT_EQ(supplementsSent.size(), 2u);
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "补充提交失败");
}

// A supplement sent while a comment is still on its way leaves the comment's
// answer to be handled: the page is refreshed and the member thanked.
TEST_F(HotspotDetailTest, ASupplementSentMeanwhileKeepsTheCommentsAnswer) {
  logIn();
  open();
  std::promise<void> answer;
  std::shared_future<void> answered = answer.get_future().share();
  // addComment waits on the promise, so the comment is still on its way while the supplement is
  // sent and answered.
  appContext.services<ChannelsServices>().addComment = [this, answered](const WDRComment& c) {
    answered.wait();
    commentsSent.push_back(c);
    return true;
  };
  driver.navigateFrame(web(), "data:text/plain,wandora!addComment?content=好&level=5");
  driver.navigateFrame(web(), "data:text/plain,wandora!additional?content=停车场在北门");
  // Polls for up to five seconds for the supplement's alert while the comment is still held back.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!driver.alert() && std::chrono::steady_clock::now() < deadline) {
    driver.pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "补充提交成功,等待编辑审核中");
  driver.pressAlertButton("确定");
  // The comment is released only after the supplement's alert is dismissed, which shows that the
  // comment's answer is still acted on.
  answer.set_value();
  driver.settle();
  ASSERT_EQ(commentsSent.size(), 1u);
  EXPECT_TRUE(ran("clearCMList()"));
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "点评成功");
}

TEST_F(HotspotDetailTest, TelephoneButtonsAskBeforeDiallingAndOnlyPlausibleNumbers) {
  hotspot.phone = "057112345678";
  open();
  // Both the page's command and the bar's number button ask before dialling, and each approval
  // opens one URL.
  expectAskedBeforeDialling(
      *opened, [&] { driver.navigateFrame(web(), "data:text/plain,wandora!callPhone?phoneNo=057187969691"); },
      "057187969691");
  expectAskedBeforeDialling(
      *opened, [&] { driver.tapText("057112345678"); }, "057112345678");
  // A number containing ";" and a three-digit number raise no offer and dial nothing, so two URLs
  // are opened in total.
  driver.navigateFrame(web(), "data:text/plain,wandora!callPhone?phoneNo=12;rm");
  driver.navigateFrame(web(), "data:text/plain,wandora!callPhone?phoneNo=123");
  EXPECT_EQ(driver.alert(), nullptr) << "a text that is not a number is not offered for dialling";
  EXPECT_EQ(opened->urls().size(), 2u);
}

TEST_F(HotspotDetailTest, TheCallButtonAndThePageDialNumbersWrittenWithHyphens) {
  // Hyphens are shown in the offer and dropped from the tel: address, whether the number comes
  // from the call button or from the page.
  hotspot.phone = "0571-87969691";
  open();
  const std::vector<std::pair<std::string, std::function<void()>>> presses = {
      {"call button", [&] { driver.tapText("0571-87969691"); }},
      {"page", [&] { driver.navigateFrame(web(), "data:text/plain,wandora!callPhone?phoneNo=0571-87969691"); }}};
  for (const auto& [where, press] : presses) {
    SCOPED_TRACE(where);
    const auto before = opened->urls().size();
    press();
    ASSERT_NE(driver.alert(), nullptr) << "the number is offered for dialling";
    EXPECT_EQ(driver.alert()->message(), "0571-87969691");
    driver.pressAlertButton("呼叫");
    ASSERT_EQ(opened->urls().size(), before + 1);
    EXPECT_EQ(opened->urls().back(), "tel:057187969691");
  }
}

TEST_F(HotspotDetailTest, MapAndNavigateReferencesOpenThroughTheRegistry) {
  open();
  // toMap and toNav push their screens by name through the registry; offline, toNav shows the
  // network alert instead.
  driver.navigateFrame(web(), "data:text/plain,wandora!toMap?hotspotId=1002");
  driver.settle();
  EXPECT_EQ(topName(), "WDRHotspotMapViewController");
  nav->popViewController(false);
  driver.settle();
  driver.navigateFrame(web(), "data:text/plain,wandora!toNav?hotspotId=1002");
  driver.settle();
  EXPECT_EQ(topName(), "WDRNavViewController");
  nav->popViewController(false);
  driver.settle();
  test.reachability().setReachable(false);
  driver.navigateFrame(web(), "data:text/plain,wandora!toNav?hotspotId=1002");
  driver.settle();
  EXPECT_EQ(driver.alert()->message(), "你的网络未链接");
}

TEST_F(HotspotDetailTest, HostileNamesReachThePageAsAnEscapedString) {
  // The name carries a closing script tag and both kinds of quote.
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

TEST(NativeCommentTest, AuthorNamesAndRowsFromTheAnswer) {
  struct Case {
    std::optional<std::string> shot, name, mobile;
    std::string shown;
  };
  // authorName takes the first non-empty value of shot name and name, then falls back to the
  // mobile. "13800138000" keeps its first seven characters and ends in four asterisks, while the
  // short "138" is kept whole with four asterisks added.
  const Case cases[] = {
      {"小王", "王五", "13800138000", "小王"},
      {"", "王五", "13800138000", "王五"},
      {std::nullopt, "", "13800138000", "1380013****"},
      {std::nullopt, std::nullopt, "138", "138****"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NativeComment::authorName(c.shot, c.name, c.mobile), c.shown);

  // fromAnswer turns each list entry into a row and joins the picture path onto the given base. A
  // null content and a missing picture are accepted.
  auto rows = NativeComment::fromAnswer(
      R"({"list":[{"content":"好","memberThumbImg":"/m/1.jpg","shotName":"阿宝","createDateStr":"2026-12-01"},)"
      R"({"content":null,"memberMobile":"13912345678"}]})",
      "http://img/");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].pictureUrl, "http://img//m/1.jpg");
  EXPECT_EQ(rows[0].author, "阿宝");
  EXPECT_EQ(rows[0].date, "2026-12-01");
  EXPECT_EQ(rows[1].author, "1391234****");
  EXPECT_TRUE(rows[1].pictureUrl.empty());
  // Text that is not JSON gives no rows.
  EXPECT_TRUE(NativeComment::fromAnswer("not json", "").empty());
  // rowHeight grows with the text and is at least 60, even for empty text.
  EXPECT_GT(NativeComment::rowHeight(std::string(300, 'x')), NativeComment::rowHeight("x"));
  EXPECT_GE(NativeComment::rowHeight(""), 60);
}

TEST_F(HotspotDetailTest, TheCommentTabShowsTheFirstPageNatively) {
  open();
  // Opening asks for page 0 of type 2 twice, with member 0. The details tab shows first, and the
  // tabs swap the web view for the native comment area and back.
  EXPECT_EQ(openingFetches,
            (std::vector<std::tuple<int, int, std::int64_t, int>>{{0, 2, 1002, 0}, {0, 2, 1002, 0}}));
  EXPECT_EQ(driver.findKind<HotspotCommentArea>(), nullptr) << "the details tab is chosen first";
  driver.tapText("评论");
  EXPECT_NE(driver.findKind<HotspotCommentArea>(), nullptr);
  EXPECT_EQ(driver.findKind<ui::WebView>(), nullptr);
  EXPECT_NE(driver.findByText("最新评论"), nullptr);
  EXPECT_NE(driver.findByText("游客"), nullptr);
  EXPECT_NE(driver.findByText("好看"), nullptr);
  driver.tapText("详情");
  EXPECT_EQ(driver.findKind<HotspotCommentArea>(), nullptr);
  EXPECT_NE(driver.findKind<ui::WebView>(), nullptr);
}

TEST_F(HotspotDetailTest, NoCommentsOrAFailingServerReadNone) {
  // Each pass opens the screen anew. An empty list and a throwing server both read 暂无评论, and
  // neither raises an alert.
  for (bool failing : {false, true}) {
    SCOPED_TRACE(failing);
    if (failing) {
      appContext.services<ChannelsServices>().getCMList =
          [](int, int, std::int64_t, int) -> std::optional<std::string> { throw std::runtime_error("down"); };
    } else {
      commentAnswer = R"({"list":[]})";
    }
    open();
    driver.tapText("评论");
    EXPECT_NE(driver.findByText("暂无评论"), nullptr);
    EXPECT_EQ(driver.alert(), nullptr);
  }
}

TEST_F(HotspotDetailTest, PublishingANativeComment) {
  // Publishing checks for a member first, then for empty text, then sends with the chosen stars.
  open();
  driver.tapText("评论");
  driver.tapText("发布点评");
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "您尚未登录,不能提交评论");
  driver.pressAlertButton("确定");
  EXPECT_EQ(topName(), "WDRMemberLoginViewController");
  nav->popViewController(false);
  driver.settle();

  logIn();
  driver.tapText("发布点评");
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "请输入内容");
  driver.pressAlertButton("确定");
  EXPECT_TRUE(commentsSent.empty());

  driver.tap(*driver.findByAccessibilityLabel("4星"));
  auto* area = driver.findKind<HotspotCommentArea>();
  EXPECT_EQ(area->starCount(), 4);
  driver.type(*driver.findKind<ui::TextField>(), "湖边很安静");
  // The refused attempt is recorded too, which is why the accepted one is the second entry.
  accept = false;
  driver.tapText("发布点评");
  driver.settle();
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "点评失败,请稍后再试");
  driver.pressAlertButton("确定");
  EXPECT_EQ(driver.findKind<ui::TextField>()->text(), "湖边很安静") << "what was typed stays";

  accept = true;
  driver.tapText("发布点评");
  driver.settle();
  ASSERT_EQ(commentsSent.size(), 2u);
  EXPECT_EQ(commentsSent[1].content, "湖边很安静");
  EXPECT_EQ(commentsSent[1].evaLevel, 4);
  EXPECT_EQ(commentsSent[1].commentType, 2);
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "评论发表成功");
  EXPECT_TRUE(driver.findKind<ui::TextField>()->text().empty());
  ASSERT_FALSE(pagesAsked.empty());
  // A success empties the text and asks for page 0 again, now for member 77.
  EXPECT_EQ(pagesAsked.back(), std::make_tuple(0, 2, std::int64_t{1002}, 77))
      << "page 0 again for the member";
}

TEST_F(HotspotDetailTest, TheCommentInputRisesAboveTheKeyboard) {
  // The area rises by the keyboard height less 49, the action bar's height, which the keyboard
  // already covers. For example, a keyboard 216 high would lift it by 167. Ending editing puts it
  // back.
  open();
  driver.tapText("评论");
  auto* area = driver.findKind<HotspotCommentArea>();
  ASSERT_NE(area, nullptr);
  const double restY = area->frame().y();
  auto* text = driver.findKind<ui::TextField>();
  driver.tap(*text);
  const double keyboard = driver.window().keyboardFrame().height();
  ASSERT_GT(keyboard, 49);
  EXPECT_DOUBLE_EQ(area->frame().y(), restY - (keyboard - 49)) << "the action bar's height is already free";
  text->resignFirstResponder();
  EXPECT_DOUBLE_EQ(area->frame().y(), restY);
}

TEST_F(HotspotDetailTest, StarsBelowThreeAreDrawnGrey) {
  // Choosing 2 stars draws stars 1 and 2 with starGray2.jpg and star 3 with starGray.jpg. Choosing
  // 3 draws the chosen stars with star.jpg and leaves star 5 grey.
  open();
  driver.tapText("评论");
  driver.tap(*driver.findByAccessibilityLabel("2星"));
  auto image = [&](int n) {
    return static_cast<ui::Button*>(driver.findByAccessibilityLabel(std::to_string(n) + "星"))
        ->currentImage()
        .resourceName;
  };
  EXPECT_EQ(image(1), "starGray2.jpg");
  EXPECT_EQ(image(2), "starGray2.jpg");
  EXPECT_EQ(image(3), "starGray.jpg");
  driver.tap(*driver.findByAccessibilityLabel("3星"));
  EXPECT_EQ(image(1), "star.jpg");
  EXPECT_EQ(image(3), "star.jpg");
  EXPECT_EQ(image(5), "starGray.jpg");
}

TEST_F(HotspotDetailTest, TheFavouriteButtonTogglesTheChannelsFavourite) {
  // With housed true, the button starts with the selected image. Each tap toggles channel 612
  // through putInHouse and shows the image that the fake returns.
  hotspot.channelId = 612;
  housed = true;
  open();
  auto* button = barButton("收藏");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->currentImage().resourceName, "hometabs_icon_e_4n_select.jpg") << "already a favourite";
  driver.tap(*button);
  driver.settle();
  EXPECT_EQ(toggled, (std::vector<std::int32_t>{612}));
  EXPECT_EQ(button->currentImage().resourceName, "hometabs_icon_e_4n.png");
  driver.tap(*button);
  driver.settle();
  EXPECT_EQ(button->currentImage().resourceName, "hometabs_icon_e_4n_select.jpg");
}

TEST_F(HotspotDetailTest, TheCommentaryIsDownloadedThenPlayedInThePlayerBar) {
  // The first pass fails the download: no bar appears and the page keeps its height. The second
  // pass downloads from the web site joined with audioPath, shows the playing bar and shortens the
  // page by AudioPlayerBar::kHeight; a second press downloads nothing. The file written in the
  // second pass lets the last open play without a download.
  hotspot.audioPath = "/audio/1002.wav";
  for (bool works : {false, true}) {
    SCOPED_TRACE(works);
    downloadWorks = works;
    downloads.clear();
    open();
    const double pageHeight = web().frame().height();
    driver.tapText("讲解");
    driver.settle();
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0], WDRSysConfig::getWebSite().value_or("") + "/audio/1002.wav");
    auto* bar = driver.findKind<AudioPlayerBar>();
    EXPECT_EQ(bar != nullptr, works) << "the bar shows only what plays";
    EXPECT_EQ(web().frame().height(), works ? pageHeight - AudioPlayerBar::kHeight : pageHeight);
    if (!works) continue;
    EXPECT_TRUE(bar->isPlaying());
    driver.tapText("讲解");
    driver.settle();
    EXPECT_EQ(downloads.size(), 1u) << "a second press starts nothing";
    // Another screen over this one stops the commentary and closes the bar.
    driver.tapText("位置");
    driver.settle();
    driver.advance(1);  // the push ends
    EXPECT_EQ(topName(), "WDRHotspotMapViewController");
    EXPECT_FALSE(bar->isPlaying());
    nav->popViewController(false);
    driver.settle();
    EXPECT_EQ(driver.findKind<AudioPlayerBar>(), nullptr);
    EXPECT_EQ(web().frame().height(), pageHeight);
  }
  // Once on the device the file plays without a download.
  downloads.clear();
  open();
  driver.tapText("讲解");
  driver.settle();
  EXPECT_TRUE(downloads.empty());
  ASSERT_NE(driver.findKind<AudioPlayerBar>(), nullptr);
  EXPECT_TRUE(driver.findKind<AudioPlayerBar>()->isPlaying());
}

// The user learns whether the network answered with something else (a Wi-Fi
// login page) or the device is full, not only that the download failed.
TEST_F(HotspotDetailTest, AFailedCommentarySaysWhyAndALoginPageOnDiskIsFetchedAgain) {
  hotspot.audioPath = "/audio/1002.wav";
  struct Case {
    platform::DownloadFailure failure;
    std::string told;
  };
  downloadWorks = false;
  // Each failure kind must show its own message, and no player bar appears.
  for (const auto& c :
       {Case{platform::DownloadFailure::kNetwork, "音频下载失败"},
        Case{platform::DownloadFailure::kUnexpectedContent, download_notice::kUnexpectedAnswer},
        Case{platform::DownloadFailure::kNoSpace, download_notice::kNoSpace}}) {
    SCOPED_TRACE(c.told);
    downloadFailure = c.failure;
    open();
    driver.tapText("讲解");
    driver.settle();
    EXPECT_NE(driver.findByText(c.told), nullptr);
    EXPECT_EQ(driver.findKind<AudioPlayerBar>(), nullptr);
    driver.advance(5);  // the message goes
  }
  // An older version kept the login page as the commentary: it is fetched
  // again instead of failing to play for good.
  const auto file = *WDRSysConfig::getAudioFilePath("1002.wav");
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream(file) << "<html><head><title>WLAN Login</title></head></html>";
  downloadWorks = true;
  downloads.clear();
  open();
  driver.tapText("讲解");
  driver.settle();
  EXPECT_EQ(downloads.size(), 1u);
  ASSERT_NE(driver.findKind<AudioPlayerBar>(), nullptr);
  EXPECT_TRUE(driver.findKind<AudioPlayerBar>()->isPlaying());
}

TEST_F(HotspotDetailTest, ThePutAwayPlayerGoesOnInASlimBarUntilTheCommentaryEnds) {
  // The 30-second file sets each slider's maximum to 30.
  hotspot.audioPath = "/audio/1002.wav";  // the fake download writes 30 s
  open();
  const double pageHeight = web().frame().height();
  driver.tapText("讲解");
  driver.settle();
  auto* bar = driver.findKind<AudioPlayerBar>();
  ASSERT_NE(bar, nullptr);
  // The lower edge of the whole bar, which both the slim bar and the restored bar keep.
  const double barBottom = bar->frame().maxY();
  auto* whole = driver.findKind<ui::Slider>();
  ASSERT_NE(whole, nullptr);
  EXPECT_DOUBLE_EQ(whole->maximum, 30);
  auto* play = static_cast<ui::Button*>(driver.findByAccessibilityLabel("播放"));
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->currentImage().resourceName, AudioPlayerBar::kPauseImage);
  EXPECT_EQ(web().frame().height(), pageHeight - AudioPlayerBar::kHeight);

  // Put away: the slim bar stays along the same lower edge, the page gets
  // its room back and the commentary goes on, followed by both sliders.
  auto* hide = driver.findByImage(AudioPlayerBar::kHideImage);
  ASSERT_NE(hide, nullptr);
  driver.tap(*hide);
  auto* slim = static_cast<ui::Slider*>(driver.findByAccessibilityLabel("播放进度"));
  ASSERT_NE(slim, nullptr) << "the slim progress bar shows";
  EXPECT_EQ(driver.findByImage(AudioPlayerBar::kHideImage), nullptr) << "the whole bar is gone";
  EXPECT_DOUBLE_EQ(bar->frame().height(), AudioPlayerBar::kSlimHeight);
  EXPECT_DOUBLE_EQ(bar->frame().maxY(), barBottom);
  EXPECT_EQ(web().frame().height(), pageHeight);
  EXPECT_DOUBLE_EQ(slim->maximum, 30);
  driver.advance(5);
  EXPECT_TRUE(bar->isPlaying());
  // After 5 s the slim slider stands within a second of 5, and the whole slider shows the same
  // value.
  EXPECT_NEAR(slim->value(), 5, 1.01);
  EXPECT_NEAR(whole->value(), slim->value(), 1e-9);

  // A touch on the slim bar brings the whole bar back where it was.
  driver.tap(*slim);
  EXPECT_EQ(driver.findByAccessibilityLabel("播放进度"), nullptr);
  ASSERT_NE(driver.findByImage(AudioPlayerBar::kHideImage), nullptr);
  EXPECT_DOUBLE_EQ(bar->frame().height(), AudioPlayerBar::kHeight);
  EXPECT_DOUBLE_EQ(bar->frame().maxY(), barBottom);
  EXPECT_EQ(web().frame().height(), pageHeight - AudioPlayerBar::kHeight);
  EXPECT_TRUE(bar->isPlaying());

  // Put away again, then the end: both bars go, the page is whole, the play
  // button is reset and the commentary can be started again.
  driver.tap(*driver.findByImage(AudioPlayerBar::kHideImage));
  // Advancing 30 s runs the commentary to its end while only the slim bar is showing.
  driver.advance(30);
  EXPECT_EQ(driver.findKind<AudioPlayerBar>(), nullptr);
  EXPECT_EQ(driver.findByAccessibilityLabel("播放进度"), nullptr);
  EXPECT_EQ(web().frame().height(), pageHeight);
  EXPECT_EQ(play->currentImage().resourceName, AudioPlayerBar::kPlayImage);
  driver.tapText("讲解");
  driver.settle();
  ASSERT_NE(driver.findKind<AudioPlayerBar>(), nullptr);
  EXPECT_TRUE(driver.findKind<AudioPlayerBar>()->isPlaying());
  EXPECT_EQ(driver.findKind<AudioPlayerBar>()->frame().height(), AudioPlayerBar::kHeight);
}

TEST_F(HotspotDetailTest, MovingThePlayersSliderSeeksAndPlays) {
  // Pausing and then dragging the slider to half its width seeks to about 15 s of the 30 and
  // resumes play, so one more second reads about 16.
  hotspot.audioPath = "/audio/1002.wav";
  open();
  driver.tapText("讲解");
  driver.settle();
  auto* bar = driver.findKind<AudioPlayerBar>();
  ASSERT_NE(bar, nullptr);
  auto* play = static_cast<ui::Button*>(driver.findByAccessibilityLabel("播放"));
  driver.tap(*play);
  EXPECT_FALSE(bar->isPlaying());
  EXPECT_EQ(play->currentImage().resourceName, AudioPlayerBar::kPlayImage);
  auto* slider = driver.findKind<ui::Slider>();
  slider->dragTo(slider->frame().width() / 2);
  EXPECT_TRUE(bar->isPlaying());
  EXPECT_EQ(play->currentImage().resourceName, AudioPlayerBar::kPauseImage);
  driver.advance(1);
  EXPECT_NEAR(slider->value(), 16, 1.01);
}

TEST_F(HotspotDetailTest, AnInterruptionStopsTheCommentaryWhichGoesOnFromTheSliderAfterwards) {
  hotspot.audioPath = "/audio/1002.wav";  // the fake download writes 30 s
  std::shared_ptr<platform::HeadlessAudioPlayer> player;
  // The factory keeps the player it creates, so the test can interrupt that player directly.
  test.context().audioPlayerFactory = [&]() -> std::shared_ptr<platform::AudioPlayer> {
    player = std::make_shared<platform::HeadlessAudioPlayer>(test.shared()->clock, test.shared()->mainLoop);
    return player;
  };
  open();
  driver.tapText("讲解");
  driver.settle();
  auto* bar = driver.findKind<AudioPlayerBar>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(player, nullptr);
  auto* play = static_cast<ui::Button*>(driver.findByAccessibilityLabel("播放"));
  auto* slider = driver.findKind<ui::Slider>();
  // The interruption starts 7.5 s into the commentary.
  driver.advance(7.5);

  // A call: the place is kept in the slider and nothing plays meanwhile.
  player->interrupt(true);
  EXPECT_FALSE(bar->isPlaying());
  EXPECT_NEAR(slider->value(), 7.5, 1e-6);
  EXPECT_EQ(play->currentImage().resourceName, AudioPlayerBar::kPlayImage);
  driver.advance(20);
  EXPECT_FALSE(bar->isPlaying());
  EXPECT_NE(driver.findKind<AudioPlayerBar>(), nullptr) << "the bar stays for the rest";

  // The call ends: the commentary goes on from where the slider stands.
  player->interrupt(false);
  // A commentary that was playing when the interruption began resumes when the interruption ends.
  EXPECT_TRUE(bar->isPlaying());
  EXPECT_NEAR(player->currentTime(), 7.5, 1e-6);
  EXPECT_EQ(play->currentImage().resourceName, AudioPlayerBar::kPauseImage);

  // A commentary the user paused stays paused through a call.
  driver.tap(*play);
  player->interrupt(true);
  player->interrupt(false);
  EXPECT_FALSE(bar->isPlaying());
  EXPECT_EQ(play->currentImage().resourceName, AudioPlayerBar::kPlayImage);
}

}  // namespace
}  // namespace wandora::testing
