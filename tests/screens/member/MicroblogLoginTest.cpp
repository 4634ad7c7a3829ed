/*
 * Tests logging in with a Sina or Tencent microblog account from the member log-in view.
 * MicroblogLoginFixture registers its own factories under both authorisation screen names. Tapping
 * a service button therefore records the MicroblogAuthArguments and pushes a plain view
 * controller. `closePage` then plays the service's part: it dismisses that screen, hands over an
 * account through `account` and reports the outcome through `finished`. The MemberServices hooks
 * answer the account lookups and the guide server's `weiboLogin`, recording each account and type
 * sent. Further tests cover the real Sina web page's refusal, reuse of a kept Tencent account, and
 * log-in from inside the member centre.
 */
#include "screens/common/ScreenNames.h"
#include "screens/member/MemberFixture.h"
#include "screens/microblog/MicroblogServices.h"
#include "ui/WebView.h"
#include "server/microblog/WDRMicroblogAccounts.h"

namespace wandora::testing {
namespace {

// The log-in view with the services' log-in pages replaced by plain screens
// the test closes as the service would, and the microblog calls by answers
// the test sets.
struct MicroblogLoginFixture : MemberFixture {
  // Set by the page factory to the arguments the log-in view passed, so `closePage` can call back
  // through them. It stays empty while no page has opened.
  std::optional<MicroblogAuthArguments> page;
  std::string pageName;
  std::shared_ptr<ui::ViewController> pageScreen;
  // Returned by the Sina account hook, which copies `sinaUser` into the caller's account only when
  // `ok` is true.
  WDRMicroblogResult profile;
  WDRWeiboAccount sinaUser{"1904178193", "西湖行者", "http://tp.example/1904178193.jpg"};
  // What the Tencent hook reports as a kept account. When it is nullopt, the view opens the
  // authorisation page instead.
  std::optional<WDRWeiboAccount> keptTencentUser;
  // The guide server's answer to `weiboLogin`: a member id, an empty id, or nullopt for a refusal.
  std::optional<std::string> linkedMember;
  std::vector<std::pair<WDRWeiboAccount, int>> accountsSent;
  int loggedInTold = 0;

  MicroblogLoginFixture() {
    profile.ok = true;
    // Both names get the same factory. `name` is captured by value so that `pageName` records
    // which page was asked for.
    for (const char* name : {screens::kSinaAuthorize, screens::kQwView}) {
      appContext.registry().add<MicroblogAuthArguments>(
          name, [this, name](AppContext&, const MicroblogAuthArguments& args) {
            page = args;
            pageName = name;
            pageScreen = std::make_shared<ui::ViewController>();
            return pageScreen;
          });
    }
    auto& s = appContext.services<MemberServices>();
    s.sinaAccount = [this](WDRWeiboAccount* account) {
      if (profile.ok) *account = sinaUser;
      return profile;
    };
    s.tencentAccount = [this] { return keptTencentUser; };
    s.weiboLogin = [this](const WDRWeiboAccount& account, int type) {
      accountsSent.emplace_back(account, type);
      return linkedMember;
    };
  }

  void showLogin(int loginstate = 1) {
    LoginArguments args;
    args.opener = base.get();
    args.loginstate = loginstate;
    args.loggedIn = [this] { ++loggedInTold; };
    show(appContext.registry().make(screens::kMemberLogin, args));
  }

  // The service's page closes: authorised (with the account Tencent hands
  // over) or not.
  void closePage(bool authorised, const std::optional<WDRWeiboAccount>& account = std::nullopt) {
    ASSERT_TRUE(page.has_value()) << "no log-in page was opened";
    // The page is dismissed before the callbacks run, so the log-in view handles the outcome with
    // its own screen back on top.
    pageScreen->dismissModalViewController(false);
    // An account is handed over only when the test passes one and the view supplied an `account`
    // callback. For Sina the checks expect the Sina hook's account instead.
    if (account && page->account) page->account(*account);
    page->finished(authorised);
    // Lets the view finish the work started by `finished` before the test checks anything.
    driver.settle();
  }
};

struct AccountCase {
  const char* name;
  const char* service;  // the button
  bool authorised;
  bool profileOk;
  // nullopt makes the server refuse, while "" is an answer that names no member.
  std::optional<std::string> linked;  // the guide server's member for the account
  std::optional<std::string> shown;
  bool loggedIn;
};

class MicroblogLoginTest : public MicroblogLoginFixture, public ::testing::WithParamInterface<AccountCase> {};

TEST_P(MicroblogLoginTest, LogInWithAMicroblogAccount) {
  const auto& c = GetParam();
  // The button label chooses the service, and with it the expected page name, the type sent (1 for
  // Sina, 2 for Tencent) and the account.
  const bool sina = std::string(c.service) == "新浪微博登录";
  profile.ok = c.profileOk;
  // A failing profile carries error code 21327, which must reappear in the alert after 错误编码:.
  profile.errorCode = c.profileOk ? 0 : 21327;
  linkedMember = c.linked;
  const WDRWeiboAccount qqUser{"B6A4F3", "湖边的鱼", "http://q.example/head"};
  showLogin();
  driver.tap(*driver.findByAccessibilityLabel(c.service));
  EXPECT_EQ(pageName, sina ? screens::kSinaAuthorize : screens::kQwView);
  closePage(c.authorised, qqUser);

  EXPECT_EQ(message(), c.shown);
  EXPECT_EQ(WDRAppCache::getIsLogin(), c.loggedIn);
  EXPECT_EQ(loggedInTold, c.loggedIn ? 1 : 0);
  EXPECT_EQ(nav->topViewController() == base.get(), c.loggedIn) << "back to the screen that asked";
  // `weiboLogin` is called only after an authorised page and a successful profile. Leaving the
  // page, or a failed profile, sends nothing.
  const bool asked = c.authorised && c.profileOk;
  ASSERT_EQ(accountsSent.size(), asked ? 1u : 0u);
  if (asked) {
    const auto& [account, type] = accountsSent[0];
    EXPECT_EQ(type, sina ? 1 : 2);
    EXPECT_EQ(account.id, sina ? sinaUser.id : qqUser.id);
    EXPECT_EQ(account.shotName, sina ? sinaUser.shotName : qqUser.shotName);
    EXPECT_EQ(account.photo, sina ? sinaUser.photo : qqUser.photo);
  }
  if (c.loggedIn) {
    // On success the linked id becomes the stored member id, and the service's name is stored
    // under its microblog key. For Tencent the account id is stored as well.
    EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreMemberIdKey), *c.linked);
    if (sina) {
      EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kSinaName), sinaUser.shotName);
    } else {
      EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kTencentName), qqUser.shotName);
      EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kTencentId), qqUser.id);
    }
  } else {
    // After any failure, no name or id of either account is stored and the log-in view stays on
    // top.
    EXPECT_FALSE(WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kSinaName).has_value());
    EXPECT_FALSE(WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kTencentId).has_value());
    EXPECT_EQ(topScreen(), "WDRMemberLoginViewController");
  }
}

// SinaServerNamesNoMember shows that an empty id is treated like a refusal. The Left rows close
// the page unauthorised and expect no alert at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, MicroblogLoginTest,
    ::testing::Values(AccountCase{"SinaLinked", "新浪微博登录", true, true, "42", std::nullopt, true},
                      AccountCase{"SinaServerRefuses", "新浪微博登录", true, true, std::nullopt,
                                  "服务器身份验证失败,请稍后再试", false},
                      AccountCase{"SinaServerNamesNoMember", "新浪微博登录", true, true, "",
                                  "服务器身份验证失败,请稍后再试", false},
                      AccountCase{"SinaProfileFails", "新浪微博登录", true, false, "42",
                                  "微博登录失败\n错误编码:21327", false},
                      AccountCase{"SinaLeft", "新浪微博登录", false, true, "42", std::nullopt, false},
                      AccountCase{"TencentLinked", "腾讯微博登录", true, true, "43", std::nullopt, true},
                      AccountCase{"TencentServerRefuses", "腾讯微博登录", true, true, std::nullopt,
                                  "服务器身份验证失败,请稍后再试", false},
                      AccountCase{"TencentLeft", "腾讯微博登录", false, true, "43", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The real Sina log-in page: the service sends its refusal to the redirect
// address with an error code, which the log-in view tells in its own words.
struct SinaRefusalTest : MemberFixture {
  // Uses the real Sina page with a fixed authorisation address and redirect address, and a
  // `sinaLogIn` that always returns false.
  SinaRefusalTest() {
    auto& s = appContext.services<MicroblogServices>();
    s.sinaAuthorizeUrl = [](const std::string& state) { return "http://sina.example/authorize?state=" + state; };
    s.sinaRedirect = [] { return std::string("http://guide.example/sina/back"); };
    s.sinaLogIn = [](const std::string&) { return false; };
  }
};

TEST_F(SinaRefusalTest, ARefusedSinaLogInSaysSoWithTheServicesErrorCode) {
  LoginArguments args;
  args.opener = base.get();
  args.loginstate = 1;
  show(appContext.registry().make(screens::kMemberLogin, args));
  driver.tap(*driver.findByAccessibilityLabel("新浪微博登录"));
  // Time is moved on and pending work is settled before the test looks for the web view.
  driver.advance(2);
  driver.settle();
  auto* page = driver.findKind<ui::WebView>();
  ASSERT_NE(page, nullptr) << "the service's log-in page";
  // Navigating to the redirect address with `error_code` makes the view alert with that code,
  // 21330, in its own wording.
  driver.navigate(*page, "http://guide.example/sina/back?error=access_denied&error_code=21330");
  driver.settle();
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->title(), "温馨提示");
  EXPECT_EQ(driver.alert()->message(), "微博登录失败\n错误编码:21330");
  driver.pressAlertButton(0);
  driver.settle();
  EXPECT_EQ(driver.alert(), nullptr) << "told once";
  EXPECT_FALSE(WDRAppCache::getIsLogin());
}

// The stored Tencent name marks an account as bound, and `keptTencentUser` is reported as still
// usable. The first tap should therefore log in as member 43 without opening any page.
TEST_F(MicroblogLoginFixture, ABoundTencentAccountLogsInWithItsKeptTokenAndAsksThePageWhenThatFails) {
  WDRAppCache::setStoreCacheValue(std::string("湖边的鱼"), WDRMicroblogAccounts::kTencentName);
  keptTencentUser = WDRWeiboAccount{"B6A4F3", "湖边的鱼", "http://q.example/head"};
  linkedMember = "43";
  showLogin();
  driver.tap(*driver.findByAccessibilityLabel("腾讯微博登录"));
  driver.settle();
  EXPECT_FALSE(page.has_value()) << "no page while the kept token works";
  EXPECT_EQ(message(), std::nullopt);
  EXPECT_TRUE(WDRAppCache::getIsLogin());
  EXPECT_EQ(nav->topViewController(), base.get());

  // Logged out, with a token the service no longer takes: its page asks.
  WDRAppCache::logout();
  // With no kept account the same tap must open the Tencent page. The account handed over on close
  // then logs the member in.
  keptTencentUser.reset();
  showLogin();
  driver.tap(*driver.findByAccessibilityLabel("腾讯微博登录"));
  driver.settle();
  EXPECT_EQ(pageName, screens::kQwView);
  closePage(true, WDRWeiboAccount{"B6A4F3", "湖边的鱼", "http://q.example/head"});
  EXPECT_TRUE(WDRAppCache::getIsLogin());
}

TEST_F(MicroblogLoginFixture, InsideTheMemberCentreTheGridFollowsAMicroblogLogIn) {
  linkedMember = "42";
  // In the member centre, tapping 我的收藏 while logged out raises an alert whose 登录 button opens the
  // log-in view. Both gray images mean no account of either service is stored yet.
  show(appContext.registry().make(screens::kMemberCenter));
  driver.tapText("我的收藏");
  driver.pressAlertButton("登录");
  driver.settle();
  // The buttons show whether an account of theirs is stored.
  EXPECT_NE(driver.findByImage("sina_btngray.png"), nullptr);
  EXPECT_NE(driver.findByImage("weiboicon32gray.png"), nullptr);
  driver.tap(*driver.findByAccessibilityLabel("新浪微博登录"));
  // Closed without an account, because the Sina profile comes from the `sinaAccount` hook.
  closePage(true);
  EXPECT_EQ(message(), std::nullopt);
  EXPECT_TRUE(WDRAppCache::getIsLogin());
  // After log-in the centre itself is on top, not the log-in view, and its grid shows 注销用户.
  EXPECT_EQ(topScreen(), "WDRMemberCenterController");
  EXPECT_NE(driver.findByText("注销用户"), nullptr) << "the grid of a member online";

  driver.tapText("注销用户");
  driver.tapText("我的收藏");
  driver.pressAlertButton("登录");
  driver.settle();
  // After logging out, the Sina button shows sina_btn.png because the Sina name stored by the
  // earlier log-in is still kept.
  EXPECT_NE(driver.findByImage("sina_btn.png"), nullptr);
}

}  // namespace
}  // namespace wandora::testing
