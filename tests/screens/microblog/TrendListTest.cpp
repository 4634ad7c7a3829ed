// The trends tab: activities heading the list, statuses page by page, the
// status rows, the picture viewer, and posting a member status.
#include <atomic>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "MicroblogScreenFixture.h"
#include "platform/Bitmap.h"
#include "screens/common/ActivityOpening.h"
#include "screens/common/WDRTableHeaderView.h"
#include "screens/microblog/WDRSinaWeiBoCell.h"
#include "server/WDRAppCache.h"
#include "server/WDRMember.h"
#include "store/dao/WDRCityDao.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/TableView.h"

namespace wandora::testing {
namespace {

WDRTrendStatus status(const std::string& sid, int fromType, std::optional<std::string> name = std::nullopt,
                      std::optional<std::string> phone = std::nullopt) {
  WDRTrendStatus s;
  s.sid = sid;
  s.createdAt = "2012-05-01 08:30:00";
  s.text = "断桥的清晨 " + sid;
  s.fromType = fromType;
  if (fromType == 3) {
    s.memberName = std::move(name);
    s.memberPhone = std::move(phone);
  } else {
    s.sname = name;
  }
  s.source = "<a href=\"http://weibo.example\">新浪微博</a>";
  return s;
}

struct TrendListTest : MicroblogScreenFixture {
  std::map<int, WDRTrendPage> pages;  // the server's pages; a missing one is no answer
  std::vector<int> asked;
  std::vector<WDRActivity> activityList;
  std::vector<WDRMemberStatusPost> posts;
  std::optional<std::int32_t> postResult = 1;
  std::shared_ptr<ui::ViewController> trends;

  TrendListTest() {
    WDRCity city;
    city.cityId = 261;
    city.cityName = "杭州";
    city.pinyin = "hangzhou";
    WDRCityDao().insert(city);
    WDRAppCache::changeCurrentCity(261);
    auto& s = appContext.services<MicroblogServices>();
    s.trendPage = [this](int page, std::int32_t) {
      asked.push_back(page);
      auto it = pages.find(page);
      return it == pages.end() ? WDRTrendPage{} : it->second;
    };
    s.activities = [this](std::int32_t) { return activityList; };
    s.postStatus = [this](const WDRMemberStatusPost& post) {
      posts.push_back(post);
      return postResult;
    };
  }

  static WDRTrendPage page(std::vector<WDRTrendStatus> list, int total) {
    WDRTrendPage p;
    p.hasRoot = true;
    p.list = std::move(list);
    p.totalPage = total;
    return p;
  }

  void showTrends() {
    trends = appContext.registry().make(screens::kTrendList);
    nav = std::make_shared<ui::NavigationController>(trends);
    driver.window().setRootViewController(nav);
    driver.settle();
  }
  ui::TableView& table() { return *driver.findKind<ui::TableView>(); }
  WDRTableHeaderView& header() {
    return *dynamic_cast<WDRTableHeaderView*>(driver.findByClass("WDRTableHeaderView"));
  }
  ui::Button& barButton(const std::string& title) {
    auto* button = dynamic_cast<ui::Button*>(driver.findByText(title));
    if (!button) throw std::runtime_error("no button " + title);
    return *button;
  }
  void tapSend() {
    auto* send =
        driver.find([](ui::View& v) { return v.displayedText() == "发送" && dynamic_cast<ui::Button*>(&v); });
    ASSERT_NE(send, nullptr);
    driver.tap(*send);
    driver.settle();
  }
};

TEST_F(TrendListTest, ActivitiesHeadTheStatusesAndRowsShowTheirAuthors) {
  WDRActivity activity;
  activity.activityId = 5;
  activity.name = "西湖寻宝";
  activity.prizeName = "纪念徽章";
  activityList = {activity};
  auto collected = status("s1", 1, std::string("湖畔"));
  collected.bmiddlePic = "http://weibo.example/pic.jpg";
  pages[1] = page({status("m1", 3, std::nullopt, std::string("13912345678")), status("m2", 3), collected}, 1);
  showTrends();
  EXPECT_EQ(trends->title(), "互动");
  ASSERT_EQ(table().numberOfSections(), 2);
  EXPECT_EQ(table().numberOfRows(0), 1);
  EXPECT_EQ(table().numberOfRows(1), 3);
  EXPECT_NE(driver.findByText("活动：西湖寻宝"), nullptr);
  EXPECT_NE(driver.findByText("奖品:纪念徽章"), nullptr);
  EXPECT_NE(driver.findByText("1391234****"), nullptr);
  EXPECT_NE(driver.findByText("匿名"), nullptr);
  EXPECT_NE(driver.findByText("湖畔"), nullptr);
  EXPECT_NE(driver.findByText("12-05-01 08:30"), nullptr);
  EXPECT_NE(driver.findByText("来自新浪微博"), nullptr);
  // "签到" only with activities.
  auto* signIn = driver.findByText("签到");
  ASSERT_NE(signIn, nullptr);
  EXPECT_FALSE(signIn->hidden());
  // A row with a picture is 60 points taller.
  auto withPicture = collected;
  auto without = collected;
  without.bmiddlePic = "";
  EXPECT_EQ(WDRSinaWeiBoCell::heightFor(withPicture) - WDRSinaWeiBoCell::heightFor(without), 60);

  // The picture opens the photo viewer with that picture alone.
  auto* picture = driver.find([](ui::View& v) {
    auto* image = dynamic_cast<ui::ImageView*>(&v);
    return image && image->imageURL() == "http://weibo.example/pic.jpg";
  });
  ASSERT_NE(picture, nullptr);
  driver.tap(*picture);
  driver.settle();
  EXPECT_EQ(frontName(), "WDRPhotoViewController");
}

TEST_F(TrendListTest, LoadMoreOnlyWhilePagesRemainAndRefreshStartsAgain) {
  pages[1] = page({status("a", 1, std::string("甲"))}, 2);
  pages[2] = page({status("b", 1, std::string("乙"))}, 2);
  showTrends();
  EXPECT_EQ(driver.findByText("签到"), nullptr);  // hidden without activities
  EXPECT_TRUE(header().isLoadEnable);
  driver.pull(table(), -100);
  driver.settle();
  EXPECT_EQ(asked, (std::vector<int>{1, 2}));
  EXPECT_EQ(table().numberOfRows(0), 2);
  EXPECT_FALSE(header().isLoadEnable);

  pages[1] = page({status("c", 1, std::string("丙"))}, 1);
  driver.pull(table(), 100);
  driver.settle();
  EXPECT_EQ(asked.back(), 1);
  EXPECT_EQ(table().numberOfRows(0), 1);
  EXPECT_NE(driver.findByText("丙"), nullptr);

  // A refresh without an answer keeps what is shown.
  pages.clear();
  driver.pull(table(), 100);
  driver.settle();
  EXPECT_EQ(table().numberOfRows(0), 1);
  EXPECT_FALSE(header().isLoadEnable);
}

TEST_F(TrendListTest, PostingNeedsAnAccountAndSomethingToSend) {
  pages[1] = page({}, 1);
  showTrends();
  auto* field = driver.findKind<ui::TextField>();
  ASSERT_NE(field, nullptr);
  driver.type(*field, "西湖真美");
  tapSend();
  EXPECT_EQ(alertMessage(), "你尚未登陆，请登陆后再点击");
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->buttonTitleAt(1), "登录");
  driver.pressAlertButton("返回");
  EXPECT_TRUE(posts.empty());

  // A bound Sina account is enough.
  WDRAppCache::setStoreCacheValue(std::string("西湖旅人"), std::string("SINA_WEIBO_KEY"));
  field->setText("");
  tapSend();
  EXPECT_EQ(alertMessage(), "请输入内容或添加图片");
  driver.pressAlertButton("确定");

  postResult = std::nullopt;
  driver.type(*field, "西湖真美");
  tapSend();
  EXPECT_EQ(alertMessage(), "请检查网络连接！");
  driver.pressAlertButton("确定");
  EXPECT_EQ(field->text(), "西湖真美");  // kept for another try

  postResult = 1;
  const int pagesBefore = static_cast<int>(asked.size());
  tapSend();
  EXPECT_EQ(alertMessage(), "微博发送成功！");
  driver.pressAlertButton("确定");
  EXPECT_EQ(field->text(), "");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts.back().text, "西湖真美");
  EXPECT_EQ(static_cast<int>(asked.size()), pagesBefore + 1);  // the page is loaded again
}

// The author is the logged-in member even when his record cannot be fetched
// (the server down); the record is fetched off the interface thread.
TEST_F(TrendListTest, APostCarriesTheLoggedInMember) {
  pages[1] = page({}, 1);
  const auto interfaceThread = std::this_thread::get_id();
  std::atomic<int> fetchesOnInterface{0};
  for (const bool serverAnswers : {true, false}) {
    SCOPED_TRACE(serverAnswers);
    posts.clear();
    WDRAppCache::clearCache();
    WDRAppCache::setMemberFetcher([&, serverAnswers](std::int64_t id) -> std::shared_ptr<WDRMember> {
      if (std::this_thread::get_id() == interfaceThread) ++fetchesOnInterface;
      if (!serverAnswers) return nullptr;
      auto member = std::make_shared<WDRMember>();
      member->memberId = static_cast<std::int32_t>(id);
      member->mobile = "13800000007";
      return member;
    });
    WDRAppCache::setStoreCacheValue(std::string("7"), std::string(WDRAppCache::kStoreMemberIdKey));
    showTrends();
    auto* field = driver.findKind<ui::TextField>();
    ASSERT_NE(field, nullptr);
    driver.type(*field, "西湖真美");
    tapSend();
    driver.pressAlertButton("确定");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].memberId, 7);
    EXPECT_EQ(posts[0].memberPhone, serverAnswers ? std::optional<std::string>("13800000007") : std::nullopt);
  }
  EXPECT_EQ(fetchesOnInterface.load(), 0);
}

TEST_F(TrendListTest, APictureWithoutTextIsPostedWithoutText) {
  pages[1] = page({}, 1);
  WDRAppCache::setStoreCacheValue(std::string("7"), std::string(WDRAppCache::kStoreMemberIdKey));
  showTrends();
  auto file = test.home() / "pick.png";
  platform::Bitmap bitmap{4, 4, std::vector<std::uint8_t>(64, 200)};
  auto png = platform::encodePng(bitmap);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  driver.tap(*driver.findByAccessibilityLabel("图片"));
  driver.settle();
  ASSERT_NE(driver.actionSheet(), nullptr);
  driver.pickActionSheetButton("用户相册");
  driver.settle();
  driver.deliverPicture(file.string());
  driver.settle();
  EXPECT_EQ(driver.findByImage("042801-1.png"), nullptr);  // the button shows the picture
  tapSend();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_TRUE(posts[0].text.empty());
  EXPECT_TRUE(posts[0].picturePng.has_value());
  EXPECT_EQ(alertMessage(), "微博发送成功！");
  driver.pressAlertButton("确定");
  EXPECT_NE(driver.findByImage("042801-1.png"), nullptr);  // restored
}

TEST_F(TrendListTest, ActivityRowsAndSignInOpenTheActivityScreensWithTheirPoints) {
  WDRActivity activity;
  activity.activityId = 5;
  activity.name = "西湖寻宝";
  activityList = {activity};
  pages[1] = page({}, 1);
  auto point = [](std::int32_t id, const char* name) {
    WDRHotspot h;
    h.hotspotId = id;
    h.hotspotName = name;
    return h;
  };
  auto& opening = appContext.services<ActivityOpeningServices>();
  std::vector<std::int32_t> askedActivities;
  opening.activityHotspots = [&](std::int32_t id, std::int32_t) {
    askedActivities.push_back(id);
    return std::vector<WDRHotspot>{point(101, "断桥残雪")};
  };
  opening.unsignedHotspots = [&](std::int32_t, std::int32_t) {
    return std::vector<WDRHotspot>{point(102, "平湖秋月")};
  };
  WDRAppCache::setStoreCacheValue(std::string("7"), std::string(WDRAppCache::kStoreMemberIdKey));
  showTrends();

  driver.tapText("活动：西湖寻宝");
  driver.settle();
  EXPECT_EQ(askedActivities, std::vector<std::int32_t>{5});
  EXPECT_EQ(frontName(), "WDRSignInActivityController");
  nav->popViewController(false);
  driver.settle();

  driver.tap(barButton("签到"));
  driver.settle();
  ASSERT_EQ(frontName(), "WDRSignInController");
  EXPECT_NE(driver.findByText("平湖秋月"), nullptr) << "the unsigned points reach the sign-in screen";
}

TEST_F(TrendListTest, FollowTellsTheServicesAnswer) {
  struct Case {
    const char* name;
    WDRMicroblogResult answer;
    std::string title, message;
  };
  const std::vector<Case> cases = {
      {"followed", answered(200), "", "关注成功!"},
      {"already followed", answered(403, 20506, "already followed"), "温馨提示", "已关注"},
      {"other refusal", answered(400, 21332, "invalid_access_token"), "温馨提示", "invalid_access_token"},
      {"offline: no answer", answered(0, 0, "Couldn't connect to server"), "", "请检查网络连接！"},
  };
  pages[1] = page({}, 1);
  showTrends();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    serviceAnswer = c.answer;
    driver.tap(barButton("关注"));
    driver.settle();
    ASSERT_NE(driver.alert(), nullptr);
    EXPECT_EQ(driver.alert()->title(), c.title);
    EXPECT_EQ(driver.alert()->message(), c.message);
    driver.pressAlertButton(0);
  }
}

TEST_F(TrendListTest, FollowWhileLoggedOutLogsInBindsTheAccountAndThenFollows) {
  int follows = 0;
  appContext.services<MicroblogServices>().sinaFollowGuide = [&] {
    ++follows;
    return answered(200);
  };
  sinaLoggedIn = false;
  memberLogin = "42";
  pages[1] = page({}, 1);
  showTrends();

  // Leaving the log-in page follows nobody.
  driver.tap(barButton("关注"));
  driver.settle();
  ASSERT_EQ(frontName(), "SinaAuthorizeController");
  authPage();
  tapBack();
  driver.settle();
  driver.advance(1);
  EXPECT_EQ(frontName(), "WDRTrendListController");
  EXPECT_EQ(follows, 0);

  driver.tap(barButton("关注"));
  driver.settle();
  auto& web = authPage();
  EXPECT_FALSE(driver.navigate(
      web, std::string(kSinaCallback) + "?code=good-code&state=" + stateOf(web.currentURL())));
  driver.settle();
  driver.advance(1);
  EXPECT_EQ(frontName(), "WDRTrendListController");
  EXPECT_EQ(stored("SINA_WEIBO_KEY"), "西湖旅人") << "the account is bound as on the settings screen";
  EXPECT_EQ(follows, 1) << "the follow the user asked for went ahead";
  EXPECT_EQ(alertMessage(), "关注成功!");
}

TEST_F(TrendListTest, TheScreenSlidesUpWithTheKeyboardAndBackDown) {
  pages[1] = page({}, 1);
  showTrends();
  auto& screen = *trends->view();
  const ui::Rect resting = screen.frame();
  auto* field = driver.findKind<ui::TextField>();
  ASSERT_NE(field, nullptr);
  driver.type(*field, "西");
  driver.pump();
  const double lifted = screen.frame().y();
  ASSERT_LT(lifted, resting.y()) << "the input strip rises above the keyboard";
  EXPECT_FALSE(barButton("关注").enabled());
  auto presented = [&] { return ui::Animator::current().presentationFrame(screen, test.clock().now()).y(); };
  EXPECT_DOUBLE_EQ(presented(), resting.y()) << "the slide starts where the screen was";
  driver.advance(0.5);
  EXPECT_LT(presented(), resting.y());
  EXPECT_GT(presented(), lifted) << "half a second in, the screen is on its way";
  driver.advance(0.6);
  EXPECT_DOUBLE_EQ(presented(), lifted);

  // A tap on the list's cover closes the keyboard; the screen slides back.
  auto* cover = driver.find([](ui::View& v) { return !v.hidden() && v.alpha() == 0.1; });
  ASSERT_NE(cover, nullptr);
  // (its lower part: the top has slid under the navigation bar)
  driver.tapAt(cover->convertToWindow(ui::Point{160, cover->bounds().size.height - 10}));
  driver.pump();
  EXPECT_EQ(screen.frame(), resting);
  EXPECT_TRUE(barButton("关注").enabled());
  driver.advance(0.5);
  EXPECT_LT(presented(), resting.y());
  EXPECT_GT(presented(), lifted);
  driver.advance(0.6);
  EXPECT_DOUBLE_EQ(presented(), resting.y());
}

}  // namespace
}  // namespace wandora::testing
