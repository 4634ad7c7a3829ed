// Links in server content, followed in the real web engine on the real
// hotspot page behind the screens' navigation filter: none of them sends a
// command, dials, opens a screen or replaces the page; a web address is only
// offered to open outside. The page's own buttons still send their commands.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pages/WDRFormatter.h"
#include "pages/WDRPageNavigation.h"
#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "platform/SystemServices.h"
#include "platform/testing/TestContext.h"
#include "qt/PumpUntil.h"
#include "qt/QtShell.h"
#include "screens/common/PageLinks.h"
#include "ui/Alert.h"
#include "ui/WebView.h"
#include "ui/testing/Driver.h"

namespace {

using wandora::WDRPageNavigation;

// The hotspot screen's filter, with every command recorded instead of done.
struct HotspotPageScreen : ui::WebViewDelegate {
  WDRPageNavigation navigation{WDRPageNavigation::Screen::HotspotDetail};
  std::vector<std::string> commands;
  int finished = 0;

  HotspotPageScreen() {
    for (const auto& command :
         WDRPageNavigation::acceptedCommands(WDRPageNavigation::Screen::HotspotDetail)) {
      navigation.on(command, [this, command](const WDRPageNavigation::Parameters&) {
        commands.push_back(command);
        return false;
      });
    }
  }
  bool shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType type) override {
    return wandora::pageShouldStartLoad(navigation, url, type);
  }
  bool shouldStartFrameLoad(ui::WebView&, const std::string& url, ui::NavigationType) override {
    return wandora::pageShouldStartFrameLoad(navigation, url);
  }
  void didFinishLoad(ui::WebView&) override { ++finished; }
};

std::string readPage(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string js(const std::string& text) {
  return wandora::WDRFormatter::javaScriptString(text);
}

}  // namespace

TEST(PageLinksTest, LinksInContentNeverActInTheMembersName) {
  platform::testing::TestContext context;
  auto opened = std::make_shared<platform::RecordingUrlOpener>();
  context.context().services["urlOpener"] = opened;
  ui::testing::Driver driver(context);
  HotspotPageScreen screen;
  auto web = ui::make<ui::WebView>(ui::Rect(0, 20, 320, 460));
  web->setDelegate(&screen);
  driver.window().addSubview(web);
  const auto pages = context.context().resources / "pages";
  const std::string base = "file://" + pages.string() + "/";
  web->loadHTMLString(readPage(pages / "hotspot_info.html"), base);
  qt::QtShell shell;
  shell.show();
  ASSERT_TRUE(qt::testing::pumpUntil(shell, [&] { return screen.finished == 1; }));

  // Link forms a description could carry; `web` marks the ones a reader may
  // open outside (after agreeing).
  struct Link {
    std::string href;
    bool web;
  };
  const std::vector<Link> links = {
      {"x!addComment?content=spam&level=5", false},                        // relative
      {"/x!callPhone?phoneNo=13800000000", false},                         // root-relative
      {"//evil.example/!toMap?hotspotId=1", false},                        // scheme-relative
      {"data:text/plain,wandora!addComment?content=spam&level=5", false},  // our command form
      {"DATA:TEXT/PLAIN,wandora!callPhone?phoneNo=13800000000", false},    // upper case
      {"file:///etc/passwd", false},
      {"http://evil.example/!addComment?content=spam&level=5", true},  // "评论链接"
      {"https://evil.example/%21callPhone%3FphoneNo%3D13800000000", true},
      {"HTTP://EVIL.EXAMPLE/!TOMAP?HOTSPOTID=1", true},
  };
  // Once through the content path (the page's clean-up) and once put into
  // the page directly, as if the clean-up had missed them: the filter alone
  // must hold. Script addresses run in the page, so only the clean-up can
  // stop them; they go through the content path only.
  std::string description = "<p>电话@{tel:13800000000}</p>";
  description += "<a id=c_js href=javascript:wandora.command('addComment',{content:'x',level:5})>js</a>";
  for (std::size_t i = 0; i < links.size(); ++i) {
    description += "<a id=c" + std::to_string(i) + " href=" + links[i].href + ">c</a>";
  }
  web->evaluateJavaScript(wandora::WDRPageScripts::call(
      wandora::WDRPageScripts::kGetHotspotInfo,
      wandora::WDRPagePayloads::hotspotObject(
          std::string("西湖"), wandora::WDRFormatter::formatCallContent(description, "callphone"))));
  for (std::size_t i = 0; i < links.size(); ++i) {
    web->evaluateJavaScript("(function(){var a=document.createElement('a');a.id='r" + std::to_string(i) +
                            "';a.href=" + js(links[i].href) +
                            ";a.textContent='r';document.body.appendChild(a);})()");
  }

  auto follow = [&](const std::string& id) {
    web->evaluateJavaScript("(function(){var e=document.getElementById(" + js(id) + ");if(e)e.click();})()");
    qt::testing::pumpUntil(
        shell, [&] { return driver.alert() != nullptr; }, 700);
  };
  int offered = 0;
  follow("c_js");
  EXPECT_EQ(driver.alert(), nullptr);
  for (std::size_t i = 0; i < links.size(); ++i) {
    for (const char* prefix : {"c", "r"}) {
      const std::string id = prefix + std::to_string(i);
      SCOPED_TRACE(id + " " + links[i].href);
      follow(id);
      if (links[i].web) {
        ASSERT_NE(driver.alert(), nullptr) << "a web address is offered outside";
        EXPECT_EQ(driver.alert()->title(), "打开链接");
        ++offered;
        driver.pressAlertButton("取消");
      } else {
        EXPECT_EQ(driver.alert(), nullptr);
      }
    }
  }
  EXPECT_EQ(offered, 6) << "the content path keeps web links, and both copies are offered";
  EXPECT_TRUE(screen.commands.empty()) << "a link sent a command";
  EXPECT_TRUE(opened->urls().empty()) << "nothing opened without the reader agreeing";
  EXPECT_EQ(web->currentURL(), base);
  EXPECT_EQ(web->evaluateJavaScript("document.getElementById('hs_name').textContent"), "西湖")
      << "the page stayed";
  EXPECT_EQ(screen.finished, 1);

  // Agreeing opens exactly that address outside.
  follow("r6");
  ASSERT_NE(driver.alert(), nullptr);
  driver.pressAlertButton("打开");
  ASSERT_EQ(opened->urls().size(), 1u);
  EXPECT_NE(opened->urls()[0].find("evil.example"), std::string::npos);

  // The page's own button (the guide's telephone markup) still works.
  web->evaluateJavaScript("document.querySelector('button.phone_bg').click()");
  ASSERT_TRUE(qt::testing::pumpUntil(shell, [&] { return !screen.commands.empty(); }));
  EXPECT_EQ(screen.commands, std::vector<std::string>{"callPhone"});
}
