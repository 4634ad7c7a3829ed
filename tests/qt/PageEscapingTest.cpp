// Hostile names and comments reach the real pages in the real web engine and
// are shown as text: no markup of theirs becomes an element, no handler runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <fstream>
#include <functional>
#include <sstream>

#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "qt/PumpUntil.h"
#include "qt/QtShell.h"
#include "ui/WebView.h"
#include "ui/testing/Driver.h"

using namespace ui;

namespace {

struct PageScreen : WebViewDelegate {
  int finished = 0;
  std::vector<std::string> commands;
  bool shouldStartLoad(WebView&, const std::string& url, NavigationType) override {
    if (url.find('!') == std::string::npos) return true;
    commands.push_back(url);
    return false;
  }
  void didFinishLoad(WebView&) override { ++finished; }
};

std::string readPage(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(PageEscapingTest, HostileNamesAndCommentsAreShownAsTextOnTheHotspotPage) {
  platform::testing::TestContext context;
  ui::testing::Driver driver(context);
  PageScreen screen;
  auto web = make<WebView>(Rect(0, 20, 320, 460));
  web->setDelegate(&screen);
  driver.window().addSubview(web);
  const auto pages = context.context().resources / "pages";
  web->loadHTMLString(readPage(pages / "hotspot_info.html"), "file://" + pages.string() + "/");
  qt::QtShell shell;
  shell.show();
  ASSERT_TRUE(qt::testing::pumpUntil(
      shell, [&] { return screen.finished == 1; }, 30000));

  const std::string name = R"(</script><img src=x onerror="window.pwned=1"><b>粗</b>)";
  web->evaluateJavaScript(wandora::WDRPageScripts::call(
      wandora::WDRPageScripts::kGetHotspotInfo,
      wandora::WDRPagePayloads::hotspotObject(
          name, std::string(R"(<p>简介<img src=x onerror="window.pwned=2"></p>)"))));
  const std::string answer =
      R"({"list":[{"content":"</script><img src=x onerror=\"window.pwned=3\">好","memberName":"<img src=x onerror=\"window.pwned=4\">",)"
      R"("createDateStr":"2026-12-01"}]})";
  web->evaluateJavaScript(wandora::WDRPageScripts::call(wandora::WDRPageScripts::kGetCMList,
                                                        wandora::WDRPagePayloads::commentList(answer, {})));
  // Give a broken picture's error handler the time it would need to run.
  qt::testing::pumpUntil(
      shell, [] { return false; }, 1500);

  EXPECT_EQ(web->evaluateJavaScript("String(window.pwned)"), "undefined");
  EXPECT_EQ(web->evaluateJavaScript("String(document.querySelectorAll('[onerror]').length)"), "0");
  EXPECT_EQ(web->evaluateJavaScript("String(document.querySelectorAll('#hs_name *').length)"), "0")
      << "the name made no element";
  EXPECT_EQ(web->evaluateJavaScript("document.getElementById('hs_name').textContent"), name);
  EXPECT_NE(web->evaluateJavaScript("document.getElementById('hs_description').textContent").find("简介"),
            std::string::npos)
      << "guide markup stays markup, without its handler";
  const auto comments = web->evaluateJavaScript("document.getElementById('cm_list').textContent");
  EXPECT_NE(comments.find(R"(</script><img src=x onerror="window.pwned=3">好)"), std::string::npos)
      << comments;
  EXPECT_NE(comments.find(R"(<img src=x onerror="window.pwned=4">)"), std::string::npos) << comments;
  EXPECT_TRUE(screen.commands.empty());
}
