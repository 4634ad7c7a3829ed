#include <gtest/gtest.h>

#include <QApplication>
#include <QWebEngineView>
#include <functional>

#include "qt/PumpUntil.h"
#include "qt/QtShell.h"
#include "qt/QtWindow.h"
#include "qt/WebViewPeer.h"
#include "ui/WebView.h"
#include "ui/testing/Driver.h"

using namespace ui;

namespace {

// Refuses command addresses (any URL with "!" and a command name), as the
// detail screens do.
struct CommandScreen : WebViewDelegate {
  std::vector<std::string> commands;
  int started = 0, finished = 0, failed = 0;
  bool shouldStartLoad(WebView&, const std::string& url, NavigationType) override {
    if (url.find('!') != std::string::npos) {
      commands.push_back(url);
      return false;
    }
    return true;
  }
  void didStartLoad(WebView&) override { ++started; }
  void didFinishLoad(WebView&) override { ++finished; }
  void didFailLoad(WebView&, const std::string&) override { ++failed; }
};

}  // namespace

TEST(WebViewPeerTest, CommandNavigationReachesTheDelegateAndIsRefusedWithoutASecondFinish) {
  platform::testing::TestContext context;
  ui::testing::Driver driver(context);
  CommandScreen screen;
  auto web = make<WebView>(Rect(0, 20, 320, 460));
  web->setDelegate(&screen);
  driver.window().addSubview(web);
  web->loadHTMLString(
      "<html><head><title>Detail</title></head><body>"
      "<a id='more' href='cmd!getMore?page=2'>more</a>"
      "<script>function go() { document.getElementById('more').click(); }</script>"
      "</body></html>",
      "file:///pages/");
  qt::QtShell shell;
  shell.show();
  ASSERT_TRUE(qt::testing::pumpUntil(shell, [&] { return screen.finished == 1; })) << "the page loads once";
  EXPECT_EQ(screen.started, 1);
  EXPECT_EQ(web->evaluateJavaScript("document.title"), "Detail");
  EXPECT_EQ(web->evaluateJavaScript("6 * 7"), "42");

  web->evaluateJavaScript("go()");
  ASSERT_TRUE(qt::testing::pumpUntil(shell, [&] { return !screen.commands.empty(); }));
  EXPECT_EQ(screen.commands, (std::vector<std::string>{"file:///pages/cmd!getMore?page=2"}));
  // Give the engine time to report the refused navigation in its own way.
  qt::testing::pumpUntil(
      shell, [] { return false; }, 1500);
  EXPECT_EQ(screen.finished, 1);
  EXPECT_EQ(screen.failed, 0);
  EXPECT_EQ(screen.started, 1);
  EXPECT_EQ(web->evaluateJavaScript("document.getElementById('more').textContent"), "more")
      << "the page stayed";
  EXPECT_EQ(web->evaluatedScripts().size(), 4u);
}

TEST(WebViewPeerTest, ACommandSentThroughAHiddenFrameReachesTheDelegateAndThePageStays) {
  platform::testing::TestContext context;
  ui::testing::Driver driver(context);
  CommandScreen screen;
  auto web = make<WebView>(Rect(0, 20, 320, 460));
  web->setDelegate(&screen);
  driver.window().addSubview(web);
  // The pages' own script, which sends each command through a hidden frame.
  const auto pages = context.context().resources / "pages";
  const std::string base = "file://" + pages.string() + "/";
  web->loadHTMLString(
      "<html><head><title>Hotspot</title><script src='wandora.js'></script></head>"
      "<body><p id='text'>text</p></body></html>",
      base);
  qt::QtShell shell;
  shell.show();
  ASSERT_TRUE(qt::testing::pumpUntil(shell, [&] { return screen.finished == 1; }));
  ASSERT_EQ(web->evaluateJavaScript("typeof wandora.command"), "function") << "the page script loaded";

  web->evaluateJavaScript("wandora.command('getMore', {page: 2})");
  ASSERT_TRUE(qt::testing::pumpUntil(shell, [&] { return !screen.commands.empty(); }))
      << "the frame's command reached the screen";
  EXPECT_EQ(screen.commands, (std::vector<std::string>{"data:text/plain,wandora!getMore?page=2"}));
  qt::testing::pumpUntil(
      shell, [] { return false; }, 1500);
  EXPECT_EQ(screen.started, 1) << "a frame navigation is not a load of the web view";
  EXPECT_EQ(screen.finished, 1);
  EXPECT_EQ(screen.failed, 0);
  EXPECT_EQ(web->currentURL(), base);
  EXPECT_EQ(web->evaluateJavaScript("document.title"), "Hotspot") << "the page stayed";
}
