/*
 * Tests for the web view's load cycle against a delegate that records every call, and for its
 * script recording. Loads are decided on a later turn of the loop, so the driver's `pump`,
 * `finishLoad`, `failLoad` and `navigate` move each load forward step by step.
 */
#include <gtest/gtest.h>

#include "ui/WebView.h"
#include "ui/testing/Driver.h"

using namespace ui;

namespace {

// Refuses command addresses ("wdr:" scheme), records everything.
struct Screen : WebViewDelegate {
  std::vector<std::string> events;
  bool shouldStartLoad(WebView&, const std::string& url, NavigationType type) override {
    events.push_back("should:" + url + (type == NavigationType::LinkClicked ? ":link" : ":other"));
    // Checking for a match at position 0 makes this a prefix test: only addresses that begin with
    // "wdr:" are refused.
    return url.rfind("wdr:", 0) != 0;
  }
  void didStartLoad(WebView&) override { events.push_back("start"); }
  void didFinishLoad(WebView&) override { events.push_back("finish"); }
  void didFailLoad(WebView&, const std::string& error) override { events.push_back("fail:" + error); }
};

}  // namespace

class WebViewTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  Screen screen;
  std::shared_ptr<WebView> web = make<WebView>(Rect(0, 20, 320, 460));
  void SetUp() override {
    web->setDelegate(&screen);
    driver.window().addSubview(web);
  }
};

TEST_F(WebViewTest, HtmlLoadAsksTheDelegateOnTheNextTurnThenFinishes) {
  // The base URL becomes the address the delegate is asked about.
  web->loadHTMLString("<p>hi</p>", "file:///res/pages/");
  EXPECT_TRUE(screen.events.empty()) << "the decision comes on the next turn of the loop";
  driver.finishLoad(*web);
  EXPECT_EQ(screen.events, (std::vector<std::string>{"should:file:///res/pages/:other", "start", "finish"}));
  EXPECT_EQ(web->html(), "<p>hi</p>");
  EXPECT_EQ(web->baseURL(), "file:///res/pages/");
  EXPECT_FALSE(web->isLoading());
}

TEST_F(WebViewTest, RefusedCommandNavigationNeverFinishesASecondTime) {
  web->loadHTMLString("<a href='wdr://getMore!1'>more</a>", "");
  driver.finishLoad(*web);
  screen.events.clear();
  // A refused navigation returns false and produces only the delegate's question, with no start
  // event.
  EXPECT_FALSE(driver.navigate(*web, "wdr://getMore!1"));
  EXPECT_EQ(screen.events, (std::vector<std::string>{"should:wdr://getMore!1:link"}));
  // A backend reporting the refused navigation as ended must not reach the screen.
  web->finishLoad();
  web->failLoad("Frame load interrupted");
  EXPECT_EQ(screen.events.size(), 1u);
  EXPECT_EQ(web->html(), "<a href='wdr://getMore!1'>more</a>") << "the page stays";

  // An allowed navigation that later fails does pass the error to the delegate.
  EXPECT_TRUE(driver.navigate(*web, "http://example.org/"));
  driver.failLoad(*web, "offline");
  EXPECT_EQ(screen.events.back(), "fail:offline");
}

TEST_F(WebViewTest, LaterLoadReplacesOneNotStartedAndScriptsAreKept) {
  web->loadHTMLString("<p>first</p>", "");
  // The second load is queued before the loop turns, so it replaces the first: only the request's
  // address is asked about and started.
  web->loadRequest("http://example.org/page", 30);
  driver.pump();
  EXPECT_EQ(screen.events, (std::vector<std::string>{"should:http://example.org/page:other", "start"}));
  EXPECT_EQ(web->currentURL(), "http://example.org/page");

  web->setScriptResponder([](const std::string& script) { return script == "document.title" ? "T" : ""; });
  EXPECT_EQ(web->evaluateJavaScript("document.title"), "T");
  web->evaluateJavaScript("getCMList('[]')");
  // Every script is recorded in call order, whatever the responder answers.
  EXPECT_EQ(driver.scripts(*web), (std::vector<std::string>{"document.title", "getCMList('[]')"}));
  driver.finishLoad(*web);
  // The first `finishLoad` ended the only load, so a second one has nothing to finish and throws.
  EXPECT_THROW(driver.finishLoad(*web), std::runtime_error) << "nothing is loading any more";
}
