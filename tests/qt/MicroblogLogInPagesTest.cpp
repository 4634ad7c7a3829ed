// The log-in pages of the three microblog services in the real web engine,
// against the reference guide server's emulations: the user grants access
// on the service's page and the screen catches the answer before the
// engine loads it.
#include <gtest/gtest.h>

#include <QWebEngineView>
#include <filesystem>
#include <functional>

#include "core/WDRSysConfig.h"
#include "integration/GuideServerClient.h"
#include "platform/KeyStore.h"
#include "platform/testing/TestContext.h"
#include "qt/PumpUntil.h"
#include "qt/QtShell.h"
#include "qt/QtWindow.h"
#include "screens/common/AppContext.h"
#include "screens/microblog/MicroblogServices.h"
#include "screens/microblog/SinaAuthorizeController.h"
#include "screens/microblog/WDRQwViewController.h"
#include "screens/microblog/WDRWyViewController.h"
#include "server/WDRAppCache.h"
#include "server/microblog/WDRMicroblogTokens.h"
#include "server/microblog/WDRNetEaseWeibo.h"
#include "server/microblog/WDRSinaWeibo.h"
#include "ui/WebView.h"
#include "ui/testing/Driver.h"

namespace wandora {
namespace {

class MicroblogLogInPagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new testing::GuideServerProcess(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  MicroblogLogInPagesTest() {
    testing::prepareClientFor(*server_, test);
    driver.window().setRootViewController(host);
    driver.settle();
  }

  // Presents the log-in screen in the Qt window and waits for the service's
  // page to be shown.
  void open(const std::shared_ptr<MicroblogAuthController>& screen) {
    screen->onFinish = [this](bool bound) { finished = bound; };
    MicroblogAuthController::present(*host, screen);
    driver.settle();
    shell.show();
    shell.pump();
    auto* engine = shell.window().findChild<QWebEngineView*>();
    ASSERT_NE(engine, nullptr);
    QObject::connect(engine, &QWebEngineView::urlChanged, engine,
                     [this](const QUrl& url) { shown.push_back(url); });
    driver.advance(0.3);  // the page is asked for a moment after the screen is up
    web = driver.findKind<ui::WebView>();
    ASSERT_NE(web, nullptr);
    ASSERT_TRUE(waitFor([&] { return !web->currentURL().empty() && !web->isLoading(); }))
        << "the service's page loads";
    ASSERT_EQ(web->currentURL().rfind(server_->base(), 0), 0u) << web->currentURL();
    ASSERT_EQ(web->evaluateJavaScript("document.getElementById('grant') ? 'yes' : 'no'"), "yes")
        << web->evaluateJavaScript("document.body.innerText");
  }

  // The user grants access on the page, as with a click.
  void grant() { web->evaluateJavaScript("document.getElementById('grant').click()"); }

  bool waitFor(const std::function<bool()>& condition) { return qt::testing::pumpUntil(shell, condition); }

  // Every address the engine itself showed (not the model's idea of it):
  // the service's pages only, never an answer meant for the screen.
  void expectOnlyServerPagesShown() {
    ASSERT_FALSE(shown.empty());
    for (const auto& url : shown) {
      EXPECT_EQ(url.host().toStdString(), "127.0.0.1") << url.toString().toStdString();
      EXPECT_FALSE(url.hasQuery() &&
                   (url.query().contains("code=") || url.query().contains("oauth_verifier=")))
          << url.toString().toStdString();
    }
  }
  std::string lastShown() const {
    return shown.empty() ? std::string() : shown.back().toString().toStdString();
  }

  static testing::GuideServerProcess* server_;
  platform::testing::TestContext test;
  ui::testing::Driver driver{test};
  AppContext app;
  std::shared_ptr<ui::ViewController> host = std::make_shared<ui::ViewController>();
  qt::QtShell shell;
  ui::WebView* web = nullptr;
  std::optional<bool> finished;
  std::vector<QUrl> shown;
};

testing::GuideServerProcess* MicroblogLogInPagesTest::server_ = nullptr;

TEST_F(MicroblogLogInPagesTest, SinaAnswerIsCaughtWithItsCodeAndStateAndNeverLoaded) {
  auto& services = app.services<MicroblogServices>();
  std::vector<std::string> codes;
  services.sinaLogIn = [&codes, logIn = services.sinaLogIn](const std::string& code) {
    codes.push_back(code);
    return logIn(code);
  };
  open(std::make_shared<SinaAuthorizeController>(app, true));
  grant();
  ASSERT_TRUE(waitFor([&] { return finished.has_value(); })) << lastShown();
  EXPECT_TRUE(*finished) << "the log-in completed";
  ASSERT_EQ(codes.size(), 1u) << "the code reached the exchange once";
  EXPECT_EQ(codes[0].rfind("sc", 0), 0u) << codes[0];
  EXPECT_TRUE(WDRSinaWeibo().isLoggedIn());
  expectOnlyServerPagesShown();
}

TEST_F(MicroblogLogInPagesTest, TencentVerifierIsCaughtAndTheAccountStored) {
  open(std::make_shared<WDRQwViewController>(app, true));
  grant();
  ASSERT_TRUE(waitFor([&] { return finished.has_value(); })) << lastShown();
  EXPECT_TRUE(*finished);
  EXPECT_TRUE(WDRAppCache::getStoreCacheValue("QQ_WEIBO_KEY").has_value());
  EXPECT_TRUE(WDRAppCache::getStoreCacheValue("QQ_WEIBO_ID").has_value());
  EXPECT_TRUE(WDRMicroblogTokens::tencent().has_value());
  expectOnlyServerPagesShown();
}

TEST_F(MicroblogLogInPagesTest, NetEasePinIsReadOffTheGrantedPage) {
  open(std::make_shared<WDRWyViewController>(app, true));
  grant();
  ASSERT_TRUE(waitFor([&] { return finished.has_value(); })) << lastShown();
  EXPECT_TRUE(*finished);
  EXPECT_TRUE(WDRAppCache::getStoreCacheValue("WY_WEIBO_KEY").has_value());
  EXPECT_TRUE(WDRNetEaseWeibo::hasToken());
  expectOnlyServerPagesShown();
}

}  // namespace
}  // namespace wandora
