#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/WDRSysConfig.h"
#include "platform/KeyStore.h"
#include "screens/common/ScreenFixture.h"
#include "screens/common/ScreenNames.h"
#include "screens/common/ShareMenu.h"
#include "screens/microblog/MicroblogServices.h"
#include "server/WDRAppCache.h"
#include "server/microblog/WDRMicroblogTokens.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"
#include "ui/TextView.h"
#include "ui/WebView.h"
#include "ui/testing/Tour.h"

namespace wandora::testing {

// A service answer as the clients classify them.
inline WDRMicroblogResult answered(long status, int errorCode = 0, std::string error = {}) {
  WDRMicroblogResult result;
  result.status = status;
  result.errorCode = errorCode;
  result.error = std::move(error);
  result.ok = status >= 200 && status < 300 && errorCode == 0 && result.error.empty();
  result.body = result.ok ? R"({"id":1})" : R"({"error":"refused"})";
  return result;
}
inline WDRMicroblogResult noAnswer() {
  WDRMicroblogResult result;
  result.error = "Timeout was reached";
  return result;
}

// Where the Sina page sends its answer.
inline constexpr const char* kSinaCallback = "http://sina-callback.invalid/";

// The microblog screens with every service call replaced by what the test
// sets and every call recorded; a file key store and the real session store.
struct MicroblogScreenFixture : ScreenFixture {
  std::shared_ptr<ui::NavigationController> nav;
  std::shared_ptr<ui::ViewController> base = std::make_shared<ui::ViewController>();

  WDRGambit gambit;                                          // the topic the server runs (none by default)
  std::optional<std::string> reportStatus = "1";             // the answer to a share report
  std::vector<std::string> reported;                         // texts reported with a topic
  std::vector<std::optional<std::string>> reportedAccounts;  // the account named by each report
  std::vector<std::string> sent;                             // texts sent to a service
  std::vector<std::optional<std::string>> sentPictures;
  WDRMicroblogResult serviceAnswer = answered(200);
  bool sinaLoggedIn = true;
  bool tencentToken = true;
  bool netEaseToken = true;
  std::optional<std::string> memberLogin;  // the member a Sina account logs in as
  WDRSinaWeibo::User sinaUser{"2001001", "西湖旅人", "http://sina.example/head.png"};
  WDRMicroblogResult sinaProfileAnswer = answered(200);
  std::vector<std::string> codes, verifiers, pins;
  std::string pageText;  // what a NetEase page's text is

  MicroblogScreenFixture() {
    std::filesystem::create_directories(WDRSysConfig::getDocumentsPath());
    WDRSysConfig::initDataBase();
    WDRAppCache::clearCache();
    test.context().services[platform::kKeyStoreService] =
        std::make_shared<platform::FileKeyStore>(test.home() / "keystore.json");
    test.reachability().setReachable(true);
    auto& s = appContext.services<MicroblogServices>();
    s.gambit = [this](std::int32_t, int, std::int32_t) { return gambit; };
    s.reportShare = [this](const WDRGambit&, const std::optional<std::string>& account, int,
                           const std::string& text) {
      reported.push_back(text);
      reportedAccounts.push_back(account);
      return reportStatus;
    };
    s.sinaAuthorizeUrl = [](const std::string& state) {
      return "http://sina.example/oauth2/authorize?client_id=3806152077&state=" + state;
    };
    s.sinaRedirect = [] { return std::string(kSinaCallback); };
    s.sinaLoggedIn = [this] { return sinaLoggedIn; };
    s.sinaLogIn = [this](const std::string& code) {
      codes.push_back(code);
      sinaLoggedIn = code == "good-code";
      return sinaLoggedIn;
    };
    s.sinaLogOut = [this] { sinaLoggedIn = false; };
    s.sinaProfile = [this](WDRSinaWeibo::User* user) {
      if (user) *user = sinaUser;
      return sinaProfileAnswer;
    };
    auto record = [this](const std::string& text, std::optional<std::string> picture) {
      sent.push_back(text);
      sentPictures.push_back(std::move(picture));
      return serviceAnswer;
    };
    s.sinaUpdate = record;
    s.sinaFollowGuide = [this] { return serviceAnswer; };
    s.tencentRequestToken = [] {
      return std::optional<MicroblogServices::Token>({"tq-request", "tq-secret"});
    };
    s.tencentAuthorizeUrl = [](const std::string& token) {
      return "http://tencent.example/cgi-bin/authorize?oauth_token=" + token;
    };
    s.tencentComplete = [this](const MicroblogServices::Token&, const std::string& verifier) {
      verifiers.push_back(verifier);
      std::optional<WDRTencentWeibo::UserInfo> user;
      if (verifier == "123456") {
        user = WDRTencentWeibo::UserInfo{"xihu_traveller", "OPENID", "西湖旅人", ""};
        WDRAppCache::setStoreCacheValue(user->name, std::string("QQ_WEIBO_KEY"));
        WDRAppCache::setStoreCacheValue(user->openid, std::string("QQ_WEIBO_ID"));
        tencentToken = true;
      }
      return user;
    };
    s.tencentHasToken = [this] { return tencentToken; };
    s.tencentPublish = record;
    s.netEaseRequestToken = [] {
      return std::optional<MicroblogServices::Token>({"nq-request", "nq-secret"});
    };
    s.netEaseAuthorizeUrl = [](const std::string& token) {
      return "http://netease.example/oauth/authorize?client_type=mobile&oauth_token=" + token;
    };
    s.netEaseComplete = [this](const MicroblogServices::Token&, const std::string& pin) {
      pins.push_back(pin);
      WDRAppCache::setStoreCacheValue(std::string("wy_traveller"), std::string("WY_WEIBO_KEY"));
      WDRAppCache::setStoreCacheValue(std::string("3001001"), std::string("WY_WEIBO_ID"));
      netEaseToken = true;
      return true;
    };
    s.netEaseHasToken = [this] { return netEaseToken; };
    s.netEaseUpload = [](const std::string&) {
      return std::optional<std::string>("http://netease.example/1.jpg");
    };
    s.netEasePublish = [record](const std::string& text) { return record(text, std::nullopt); };
    s.weiboLogin = [this](const WDRWeiboAccount&, int) { return memberLogin; };
  }

  void show(std::shared_ptr<ui::ViewController> screen) {
    nav = std::make_shared<ui::NavigationController>(base);
    driver.window().setRootViewController(nav);
    driver.settle();
    nav->pushViewController(std::move(screen), false);
    driver.settle();
  }

  // A share screen by name, for a hotspot.
  void showShare(const char* name, WDRHotspot hotspot = {}) {
    ShareArguments args;
    args.opener = base.get();
    args.isHotspot = true;
    if (hotspot.hotspotId == 0) {
      hotspot.hotspotId = 12;
      hotspot.hotspotTypeId = 1;
      hotspot.hotspotName = "断桥残雪";
      hotspot.intro = "西湖十景之一";
    }
    args.hotspot = hotspot;
    show(appContext.registry().make(name, args));
  }

  // The screen in front, modal screens included.
  ui::ViewController* front() {
    ui::ViewController* screen = driver.window().rootViewController();
    while (screen) {
      if (screen->modalViewController()) {
        screen = screen->modalViewController();
      } else if (auto* inner = dynamic_cast<ui::NavigationController*>(screen);
                 inner && inner->topViewController()) {
        screen = inner->topViewController();
      } else {
        break;
      }
    }
    return screen;
  }
  std::string frontName() { return front() ? ui::testing::screenNameOf(*front()) : std::string(); }

  ui::TextView& textView() {
    auto* view = driver.findKind<ui::TextView>();
    if (!view) throw std::runtime_error("no text view on screen");
    return *view;
  }
  // The back button of the screen in front.
  void tapBack() {
    auto item = front()->navigationItem().leftBarButtonItem();
    if (!item || !item->customView) throw std::runtime_error("no back button");
    driver.tap(*item->customView);
  }
  std::string alertMessage() { return driver.alert() ? driver.alert()->message() : std::string(); }
  // The web view of the authorisation screen on screen, after its page was asked for.
  ui::WebView& authPage() {
    driver.advance(0.3);
    driver.settle();
    auto* web = driver.findKind<ui::WebView>();
    if (!web) throw std::runtime_error("no web view on screen");
    return *web;
  }
  // The state parameter of the Sina page the web view loads.
  static std::string stateOf(const std::string& url) {
    auto at = url.find("state=");
    return at == std::string::npos ? std::string() : url.substr(at + 6);
  }
  static std::optional<std::string> stored(const std::string& key) {
    return WDRAppCache::getStoreCacheValue(key);
  }
};

}  // namespace wandora::testing
