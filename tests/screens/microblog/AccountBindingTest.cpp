// "微博账户": what the rows show, binding each service through its
// authorisation screen (and the ways a binding fails), switching and
// unbinding.
#include "MicroblogScreenFixture.h"

namespace wandora::testing {
namespace {

struct AccountBindingTest : MicroblogScreenFixture {
  void showSettings() { show(appContext.registry().make(screens::kSysWeiBoSet)); }
  void tapRow(const std::string& service) {
    driver.tapText(service);
    driver.settle();
  }
};

TEST_F(AccountBindingTest, RowsShowBoundNamesAndSinaOnlyWithItsLibraryLoggedIn) {
  WDRAppCache::setStoreCacheValue(std::string("西湖旅人"), std::string("SINA_WEIBO_KEY"));
  WDRAppCache::setStoreCacheValue(std::string("wy_traveller"), std::string("WY_WEIBO_KEY"));
  sinaLoggedIn = false;
  showSettings();
  EXPECT_EQ(front()->title(), "微博账户");
  EXPECT_EQ(driver.findByText("西湖旅人"), nullptr);
  EXPECT_NE(driver.findByText("wy_traveller"), nullptr);
  EXPECT_EQ(driver.findAll([](ui::View& v) { return v.displayedText() == "未绑定帐号"; }).size(), 2u);
  for (const char* icon : {"sina_btn.png", "weiboicon32.png", "wy_btn.png"})
    EXPECT_NE(driver.findByImage(icon), nullptr) << icon;

  // Shown again once the library is logged in.
  sinaLoggedIn = true;
  nav->pushViewController(std::make_shared<ui::ViewController>(), false);
  nav->popViewController(false);
  driver.settle();
  EXPECT_NE(driver.findByText("西湖旅人"), nullptr);
}

TEST_F(AccountBindingTest, TencentBindsWithTheVerifierOfItsOwnRequestToken) {
  showSettings();
  tapRow("腾讯微博");
  ASSERT_EQ(frontName(), "WDRQwViewController");
  auto& web = authPage();
  EXPECT_EQ(web.currentURL(), "http://tencent.example/cgi-bin/authorize?oauth_token=tq-request");
  // Pages without a verifier load as usual.
  EXPECT_TRUE(driver.navigate(web, "http://tencent.example/cgi-bin/authorize/grant?oauth_token=tq-request"));
  EXPECT_FALSE(driver.navigate(
      web, "http://tencent.example/cgi-bin/authorized?oauth_token=tq-request&oauth_verifier=123456"));
  driver.settle();
  EXPECT_EQ(verifiers, std::vector<std::string>{"123456"});
  EXPECT_EQ(frontName(), "WDRSysWeiBoSetController");
  EXPECT_NE(driver.findByText("xihu_traveller"), nullptr);
}

TEST_F(AccountBindingTest, NetEaseBindsWithThePinAtTheEndOfThePage) {
  showSettings();
  tapRow("网易微博");
  ASSERT_EQ(frontName(), "WDRWyViewController");
  auto& web = authPage();
  web.setScriptResponder([this](const std::string&) { return pageText; });
  pageText = "授权 漫途客 使用你的网易微博帐号";
  driver.finishLoad(web);
  driver.settle();
  EXPECT_TRUE(pins.empty());
  ASSERT_TRUE(driver.navigate(web, "http://netease.example/oauth/authorize/grant?oauth_token=nq-request"));
  pageText = "授权成功，请在应用中输入授权码：1234567";
  driver.finishLoad(web);
  driver.settle();
  EXPECT_EQ(pins, std::vector<std::string>{"1234567"});
  EXPECT_EQ(frontName(), "WDRSysWeiBoSetController");
  EXPECT_NE(driver.findByText("wy_traveller"), nullptr);
}

TEST_F(AccountBindingTest, SinaLogInStoresTheProfileNameThroughTheMemberLogIn) {
  sinaLoggedIn = false;
  memberLogin = "42";
  showSettings();
  tapRow("新浪微博");
  ASSERT_EQ(frontName(), "SinaAuthorizeController");
  auto& web = authPage();
  const auto state = stateOf(web.currentURL());
  ASSERT_FALSE(state.empty());
  EXPECT_FALSE(driver.navigate(web, std::string(kSinaCallback) + "?code=good-code&state=" + state));
  driver.settle();
  EXPECT_EQ(codes, std::vector<std::string>{"good-code"});
  EXPECT_EQ(stored("SINA_WEIBO_KEY"), "西湖旅人");
  EXPECT_EQ(stored(WDRAppCache::kStoreMemberIdKey), "42");
  EXPECT_NE(driver.findByText("西湖旅人"), nullptr);
}

TEST_F(AccountBindingTest, BindingErrorsStoreNothing) {
  struct Case {
    const char* name;
    std::string row;
    std::function<void(ui::WebView&)> act;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"sina callback with an error", "新浪微博",
       [this](ui::WebView& web) {
         driver.navigate(web, std::string(kSinaCallback) +
                                  "?error=access_denied&error_code=21330&state=" + stateOf(web.currentURL()));
       },
       "登录失败！"},
      {"sina state that does not match", "新浪微博",
       [this](ui::WebView& web) {
         driver.navigate(web, std::string(kSinaCallback) + "?code=good-code&state=forged");
       },
       "登录失败！"},
      {"sina answer without a code", "新浪微博",
       [this](ui::WebView& web) {
         EXPECT_FALSE(
             driver.navigate(web, std::string(kSinaCallback) + "?state=" + stateOf(web.currentURL())));
       },
       "登录失败！"},
      {"sina code refused by the service", "新浪微博",
       [this](ui::WebView& web) {
         driver.navigate(web,
                         std::string(kSinaCallback) + "?code=stale-code&state=" + stateOf(web.currentURL()));
       },
       "登录失败！"},
      {"tencent answer for another request token", "腾讯微博",
       [this](ui::WebView& web) {
         driver.navigate(web,
                         "http://tencent.example/cgi-bin/authorized?oauth_token=other&oauth_verifier=123456");
       },
       "微博授权失败，请稍后再试"},
      {"tencent verifier refused", "腾讯微博",
       [this](ui::WebView& web) {
         driver.navigate(
             web, "http://tencent.example/cgi-bin/authorized?oauth_token=tq-request&oauth_verifier=999999");
       },
       "微博授权失败，请稍后再试"},
      {"user cancels", "网易微博", [this](ui::WebView&) { tapBack(); }, ""},
  };
  sinaLoggedIn = false;
  tencentToken = netEaseToken = false;
  showSettings();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tapRow(c.row);
    auto& web = authPage();
    c.act(web);
    driver.settle();
    driver.advance(1);
    EXPECT_EQ(frontName(), "WDRSysWeiBoSetController");
    EXPECT_EQ(alertMessage(), c.message);
    if (driver.alert()) driver.pressAlertButton("确定");
    for (const char* key : {"SINA_WEIBO_KEY", "QQ_WEIBO_KEY", "QQ_WEIBO_ID", "WY_WEIBO_KEY"})
      EXPECT_FALSE(stored(key).has_value()) << key;
    EXPECT_FALSE(sinaLoggedIn);
  }
  EXPECT_EQ(codes, std::vector<std::string>{"stale-code"});
}

TEST_F(AccountBindingTest, CancelledAuthorisationLeavesTheShareScreenToo) {
  tencentToken = false;
  showShare(screens::kQwSend);
  ASSERT_EQ(frontName(), "WDRQwViewController");
  authPage();
  tapBack();
  driver.settle();
  driver.advance(1);
  EXPECT_EQ(frontName(), "ViewController");
}

TEST_F(AccountBindingTest, UnbindingTencentRemovesBothValuesSwitchingOnlyTheName) {
  auto bindTencent = [] {
    WDRAppCache::setStoreCacheValue(std::string("xihu_traveller"), std::string("QQ_WEIBO_KEY"));
    WDRAppCache::setStoreCacheValue(std::string("OPENID"), std::string("QQ_WEIBO_ID"));
    WDRMicroblogTokens::setTencent({"ta-token", "ta-secret"});
  };
  bindTencent();
  showSettings();
  tapRow("腾讯微博");
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->title(), "腾讯微博");
  EXPECT_EQ(alertMessage(), "当前用户：xihu_traveller");
  driver.pressAlertButton("解除绑定");
  driver.settle();
  EXPECT_FALSE(stored("QQ_WEIBO_KEY").has_value());
  EXPECT_FALSE(stored("QQ_WEIBO_ID").has_value());
  EXPECT_FALSE(WDRMicroblogTokens::tencent().has_value());
  EXPECT_NE(driver.findByText("未绑定帐号"), nullptr);

  bindTencent();
  nav->pushViewController(std::make_shared<ui::ViewController>(), false);
  nav->popViewController(false);
  driver.settle();
  tapRow("腾讯微博");
  driver.pressAlertButton("切换用户");
  driver.settle();
  EXPECT_FALSE(stored("QQ_WEIBO_KEY").has_value());
  EXPECT_EQ(stored("QQ_WEIBO_ID"), "OPENID");
  EXPECT_EQ(frontName(), "WDRQwViewController");  // the binding starts again
}

TEST_F(AccountBindingTest, NoBindingWithoutNetwork) {
  test.reachability().setReachable(false);
  showSettings();
  tapRow("网易微博");
  EXPECT_EQ(alertMessage(), "网络异常无法进行微博绑定");
  EXPECT_EQ(frontName(), "WDRSysWeiBoSetController");
}

}  // namespace
}  // namespace wandora::testing
