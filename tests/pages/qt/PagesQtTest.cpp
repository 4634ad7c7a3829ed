/*
 * Loads each shipped page in a PageHost and exercises it end to end. Texts built by
 * WDRPagePayloads, WDRPageScripts and WDRRecordTexts are run in the page, the DOM is read back
 * through small JavaScript queries, and clicks are judged by the command URLs they navigate to.
 * Commands are consumed in order through seen_ and handed to WDRPageNavigation for the given
 * screen, so a test states the command name and parameters that screen would see. open() replaces
 * window.alert with a recorder, and expectNothingRan checks that neither the recorder,
 * window.__pwned nor a real alert was touched.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PageHost.h"
#include "pages/WDRFormatter.h"
#include "pages/WDRPageNavigation.h"
#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "pages/WDRRecordTexts.h"
#include "platform/testing/TestContext.h"

namespace wandora::testing {
namespace {

using Screen = WDRPageNavigation::Screen;
using Parameters = WDRPageNavigation::Parameters;

// JavaScript text of a DOM query's text content ("" when nothing matches).
std::string textOf(const std::string& selector) {
  // The selector goes through javaScriptString, so quotes inside it cannot break the generated
  // query.
  return "(function(){var e=document.querySelector(" + WDRFormatter::javaScriptString(selector) +
         ");return e?e.textContent:'';})()";
}
std::string countOf(const std::string& selector) {
  // Counts the matching elements; the count is read back through run(...).toInt().
  return "document.querySelectorAll(" + WDRFormatter::javaScriptString(selector) + ").length";
}
std::string click(const std::string& selector) {
  // Clicks the first match only.
  return "document.querySelector(" + WDRFormatter::javaScriptString(selector) + ").click()";
}

class PagesQtTest : public ::testing::Test {
 protected:
  // Declared before host, so the context is built first and destroyed last.
  platform::testing::TestContext context;
  PageHost host;

  void open(const std::string& page) {
    // ASSERT_TRUE returns from open() only. After a failed load, the test body goes on and fails
    // at its own checks.
    ASSERT_TRUE(host.load(page)) << page;
    // Trap anything a payload might manage to run.
    host.run("window.__ran = []; window.alert = function (m) { window.__ran.push(String(m)); };");
  }

  // The next command the page issued, as the screen's filter reads it.
  WDRPageNavigation::Decision nextCommand(Screen screen) {
    // seen_ counts the commands already consumed. Each call waits for one more than the previous
    // call did, so commands are taken strictly in order.
    const std::size_t index = seen_++;
    if (!host.waitForCommands(index + 1)) {
      ADD_FAILURE() << "no command #" << index;
      // A default Decision makes the caller's checks fail instead of reading past the end of the
      // list.
      return {};
    }
    const std::string& url = host.commands()[index];
    // Every recorded URL must carry a "method" part when parsed by htmlRequestParse.
    EXPECT_NE(WDRFormatter::htmlRequestParse(url).count("method"), 0u) << url;
    // Decided as a Frame request, as a page navigation reaches the screen.
    return WDRPageNavigation(screen).decide(url, WDRPageNavigation::Source::Frame);
  }

  void expectCommand(Screen screen, const std::string& command, const Parameters& parameters) {
    WDRPageNavigation::Decision decision = nextCommand(screen);
    EXPECT_TRUE(decision.allow);
    ASSERT_TRUE(decision.command) << "expected " << command;
    EXPECT_EQ(*decision.command, command);
    EXPECT_EQ(decision.parameters, parameters);
  }

  void expectNothingRan() {
    // Adds the recorder's calls to the __pwned flag that the test payloads try to set; the sum
    // must be zero.
    EXPECT_EQ(host.run("window.__ran.length + (window.__pwned ? 1 : 0)").toInt(), 0);
    EXPECT_TRUE(host.page().alerts.isEmpty());
  }

  // Tests also read seen_ directly, to wait for one command beyond those already checked.
  std::size_t seen_ = 0;
};

// Every page loads cleanly, offers its entry points and fits a phone's width.
TEST_F(PagesQtTest, PagesLoadWithTheirEntryPoints) {
  // Each page with the global functions the screen calls on it.
  const std::map<std::string, std::vector<std::string>> pages = {
      {"hotspot_info.html",
       {"getHotspotInfo", "getCMList", "clearCMList", "showMsg", "replaceImg", "callphone", "toMap",
        "toNav"}},
      {"off_hotspot_info.html", {"getHotspotInfo", "callphone", "toMap", "toNav"}},
      {"note_info.html",
       {"getNoteInfo", "hiddenCommentArea", "favorHidden", "shareHidden", "getCMList", "clearCMList",
        "showMsg", "replaceImg", "callphone", "toMap", "toNav"}},
      {"img_info.html",
       {"changeContent", "teststars", "getNoteInfo", "hiddenCommentArea", "getCMList", "clearCMList",
        "showMsg", "replaceImg", "callphone", "toMap", "toNav"}},
      {"hz_introduction.html", {"getCityInfo", "getSMList", "$id"}},
      {"spec_mes_info.html", {"showSMInfo", "callphone"}},
      {"personal_note_info.html", {"getNoteInfo", "hiddenCommentArea"}},
  };
  for (const auto& [page, functions] : pages) {
    SCOPED_TRACE(page);
    // One host loads every page in turn, so console errors accumulate and are checked once at the
    // end.
    ASSERT_TRUE(host.load(page));
    for (const std::string& function : functions) {
      EXPECT_EQ(host.text("typeof window['" + function + "']"), "function") << function;
    }
    // The content must not need horizontal scrolling in the 320-pixel view.
    EXPECT_LE(host.run("document.documentElement.scrollWidth").toInt(),
              host.run("window.innerWidth").toInt());
    if (page == "hz_introduction.html") {
      EXPECT_EQ(host.run(countOf("#box")).toInt(), 1);  // the weather script's target
    }
  }
  EXPECT_TRUE(host.page().consoleErrors.isEmpty()) << host.page().consoleErrors.join("\n").toStdString();
}

TEST_F(PagesQtTest, HotspotDescriptionButtonsIssueTheirCommands) {
  open("hotspot_info.html");
  WDRHotspot hotspot;
  hotspot.hotspotName = "西湖";
  // Two numbers: the eight-digit one becomes a button and the six-digit one stays text, while a
  // seven-digit number became a button in the payload tests.
  hotspot.description = "电话：@{tel:12345678}，旧号@{tel:123456}。\n@{MAP:西湖|12} @{NAV:西湖|12}";
  host.run(WDRPageScripts::call("getHotspotInfo", WDRRecordTexts::hotspotObject(hotspot)));
  EXPECT_EQ(host.text(textOf("#hs_name")), "西湖");
  EXPECT_EQ(host.text(textOf("button.phone_bg")), "12345678");
  EXPECT_EQ(host.run(countOf("button.phone_bg")).toInt(), 1);  // six digits stay text
  EXPECT_NE(host.text(textOf("#hs_description")).indexOf("@{tel:123456}"), -1);
  EXPECT_EQ(host.text(textOf("button.ditudh")), "查看西湖位置");
  EXPECT_EQ(host.text("document.querySelectorAll('button.ditudh')[1].textContent"), "导航至西湖");
  // The name inside a place button takes the colour given in its markup, read back in rgb() form.
  EXPECT_EQ(host.text("getComputedStyle(document.querySelector('button.ditudh font')).color"),
            "rgb(0, 151, 246)");

  host.run(click("button.phone_bg"));
  expectCommand(Screen::HotspotDetail, "callPhone", {{"phoneNo", "12345678"}});
  host.run(click("button.ditudh"));
  expectCommand(Screen::HotspotDetail, "toMap", {{"hotspotId", "12"}});
  host.run("document.querySelectorAll('button.ditudh')[1].click()");
  expectCommand(Screen::HotspotDetail, "toNav", {{"hotspotId", "12"}});
  // A command navigation must not replace the page, so location still points at the base folder.
  EXPECT_EQ(host.text("location.href"), QString::fromStdString("file://" + PageHost::pagesFolder()));
  EXPECT_EQ(WDRPageNavigation::telAddress("12345678"), "tel:12345678");
  expectNothingRan();
}

TEST_F(PagesQtTest, HotspotWithoutDescriptionAndHostileName) {
  open("off_hotspot_info.html");
  // A name that would close a single-quoted string and adds an image with a handler.
  const std::string name = "');window.__pwned=1;//<img src=x onerror=window.__pwned=1>";
  host.run(WDRPageScripts::call("getHotspotInfo", WDRPagePayloads::hotspotObject(name, std::nullopt)));
  // The name is shown as plain text, character for character.
  EXPECT_EQ(host.text(textOf("#hs_name")).toStdString(), name);
  // With no description, the page shows its own fallback text.
  EXPECT_EQ(host.text(textOf("#hs_description")), "暂无介绍");
  // Guide markup is shown, but scripts and handlers in it never run.
  host.run(WDRPageScripts::call(
      "getHotspotInfo", WDRPagePayloads::hotspotObject(
                            std::string("x"), std::string("<p>好</p><script>window.__pwned=1</script>"
                                                          "<img src=x onerror=window.__pwned=1>"
                                                          "<a id=l href=javascript:window.__pwned=1>l</a>"
                                                          "<button onclick=alert(1)>b</button>"))));
  EXPECT_EQ(host.text(textOf("#hs_description p")), "好");
  host.run(click("#l"));
  host.run(click("#hs_description button"));
  // Leaves a short timer in the page before the final check, so delayed handlers get a chance to
  // fire.
  host.run("new Promise(function (r) { setTimeout(r, 200); })");
  expectNothingRan();
}

// Links carried by the content may only be web addresses (a command address
// in a link would reach the screen as the page's own request), and scripts,
// styles and SVG animations go whatever the case of their tag name.
TEST_F(PagesQtTest, ContentLinksAreWebAddressesOnlyAndHiddenElementsAreDropped) {
  open("off_hotspot_info.html");
  // Record texts lose their quotes on the way to the page, so the markup
  // writes its attribute values bare.
  const std::string content =
      "<p>好</p>"
      "<a id=web href=https://example.com/a?b=1>web</a>"
      "<a id=command href=x!addComment?content=hi>command</a>"
      "<a id=relative href=/api/x!toMap?hotspotId=1>relative</a>"
      "<a id=script href=JaVa&#9;ScRiPt:window.__pwned=1>script</a>"
      "<svg><script>window.__pwned=1</script><a id=svglink xlink:href=x!toNav?hotspotId=2><text>t</text>"
      "<set attributeName=href to=x!addComment /><animate attributeName=href values=x!a /></a></svg>"
      "<style>body{display:none}</style><STYLE>p{color:red}</STYLE><ScRiPt>window.__pwned=1</ScRiPt>"
      "<form action=x!addComment><button formaction=x!addComment>f</button></form>"
      "<iframe srcdoc=<b>x</b>></iframe>";
  host.run(WDRPageScripts::call("getHotspotInfo", WDRPagePayloads::hotspotObject(std::string("x"), content)));
  // Returns the attribute's value, or "(none)" when the element or the attribute is missing. A
  // stripped href is therefore told apart from an empty one.
  auto attribute = [&](const std::string& selector, const std::string& name) {
    return host
        .text("(function(){var e=document.querySelector(" + WDRFormatter::javaScriptString(selector) +
              ");return e&&e.hasAttribute(" + WDRFormatter::javaScriptString(name) + ")?e.getAttribute(" +
              WDRFormatter::javaScriptString(name) + "):'(none)';})()")
        .toStdString();
  };
  EXPECT_EQ(host.text(textOf("#hs_description p")), "好");
  // Only the https link keeps its href. The command, root-relative and script addresses lose
  // theirs, despite mixed case and an embedded tab entity.
  EXPECT_EQ(attribute("#web", "href"), "https://example.com/a?b=1");
  for (const char* link : {"#command", "#relative", "#script"}) {
    SCOPED_TRACE(link);
    EXPECT_EQ(attribute(link, "href"), "(none)");
  }
  EXPECT_EQ(attribute("#svglink", "xlink:href"), "(none)");
  // None of these elements is left in the description, whatever the case of its tag name.
  for (const char* dropped : {"script", "style", "set", "animate", "form", "iframe"}) {
    SCOPED_TRACE(dropped);
    EXPECT_EQ(host.run(countOf(std::string("#hs_description ") + dropped)).toInt(), 0);
  }
  // Clicks are dispatched as events, because an SVG a element has no click() method.
  for (const char* link : {"#command", "#relative", "#svglink"})
    host.run("(function(){var e=document.querySelector('" + std::string(link) +
             "');e.dispatchEvent(new MouseEvent('click',{bubbles:true,cancelable:true}));})()");
  host.run("new Promise(function (r) { setTimeout(r, 300); })");
  // None of the links navigated, so no command was recorded.
  EXPECT_TRUE(host.commands().empty());
  expectNothingRan();
}

TEST_F(PagesQtTest, CommentsRenderAsTextAndPage) {
  open("hotspot_info.html");
  const std::string answer = R"({"list":[
      {"shotName":"","memberName":"","memberMobile":"13812345678","content":"');alert(1);//",
       "memberThumbImg":"/u/a.jpg","memberImgStaut":1,"createDateStr":"2012-05-01","evaLevel":4},
      {"shotName":"<b>阿甲</b>","content":"<img src=x onerror=window.__pwned=1>","createDateStr":"2012-05-02"}]})";
  std::vector<std::string> downloads;
  // Only the first comment has a picture with status 1. So one download is requested, and its src
  // is rewritten under the local images folder.
  auto payload = WDRPagePayloads::commentList(answer, [&](const std::string& p) { downloads.push_back(p); });
  host.run(WDRPageScripts::call("getCMList", payload));
  EXPECT_EQ(downloads, std::vector<std::string>{"/u/a.jpg"});
  EXPECT_EQ(host.run(countOf("#cm_list li")).toInt(), 2);
  EXPECT_EQ(host.text(textOf("#cm_title")), "最新评论");
  // With empty short and member names, the mobile number is shown with its last four digits
  // masked.
  EXPECT_EQ(host.text(textOf(".cm_item .cm_name")), "1381234****");
  // The apostrophe, coded as &acute;, reaches the page as U+00B4, so the original quote never
  // appears.
  EXPECT_EQ(host.text(textOf(".cm_item .cm_content")).toStdString(), "\u00b4);alert(1);//");
  // evaLevel 4 gives four filled stars and one empty star.
  EXPECT_EQ(host.text(textOf(".cm_item .cm_stars")), "★★★★☆");
  EXPECT_EQ(host.text("document.querySelectorAll('.cm_name')[1].textContent"), "<b>阿甲</b>");
  EXPECT_EQ(host.text("document.querySelectorAll('.cm_content')[1].textContent"),
            "<img src=x onerror=window.__pwned=1>");
  // Names and contents are text only; no element is built from them.
  EXPECT_EQ(host.run(countOf("#cm_list .cm_content *")).toInt(), 0);
  EXPECT_TRUE(
      host.text("document.querySelector('.cm_avatar').getAttribute('src')").endsWith("/images/a.jpg"));

  // Paging: each "more" asks for the next page, which is added below; a tap
  // while a page is on its way asks for nothing.
  host.run(click("#cm_more"));
  // The second tap comes while the first page is still awaited.
  host.run(click("#cm_more"));
  expectCommand(Screen::HotspotDetail, "getMore", {{"ps", "1"}});
  // Waiting 300 ms for one more command must time out.
  EXPECT_FALSE(host.waitForCommands(seen_ + 1, 300)) << "the second tap asked too";
  // The page did not come: the list stays and "more" asks for the same page.
  host.run(WDRPageScripts::call("getCMList", std::nullopt));
  EXPECT_EQ(host.run(countOf("#cm_list li")).toInt(), 2);
  EXPECT_NE(host.text("getComputedStyle(document.getElementById('cm_more')).display"), "none");
  host.run(click("#cm_more"));
  // ps is the page number: still 1 after the failed request, and 2 once a page has been added.
  expectCommand(Screen::HotspotDetail, "getMore", {{"ps", "1"}});
  host.run(
      WDRPageScripts::call("getCMList", std::string(R"({"list":[{"memberName":"乙","content":"三"}]})")));
  EXPECT_EQ(host.run(countOf("#cm_list li")).toInt(), 3);
  host.run(click("#cm_more"));
  expectCommand(Screen::HotspotDetail, "getMore", {{"ps", "2"}});
  host.run(WDRPageScripts::call("getCMList", std::string(R"({"list":[]})")));
  // An empty page hides the "more" button.
  EXPECT_EQ(host.text("getComputedStyle(document.getElementById('cm_more')).display"), "none");

  // Saves the avatar's current src so a change made by replaceImg can be detected.
  host.run("document.querySelector('.cm_avatar').dataset.before = document.querySelector('.cm_avatar').src");
  host.run(WDRPageScripts::call("replaceImg"));
  EXPECT_NE(host.text("document.querySelector('.cm_avatar').src"),
            host.text("document.querySelector('.cm_avatar').dataset.before"));

  // Clearing empties the list and restores the no-comment title. showMsg then makes #cm_msg
  // visible.
  host.run(WDRPageScripts::call("clearCMList"));
  EXPECT_EQ(host.run(countOf("#cm_list li")).toInt(), 0);
  EXPECT_EQ(host.text(textOf("#cm_title")), "暂无评论");
  host.run(WDRPageScripts::call("showMsg", std::string(WDRPageScripts::kCommentFailed)));
  EXPECT_EQ(host.text(textOf("#cm_msg")), "点评失败,请稍后再试");
  EXPECT_EQ(host.text("getComputedStyle(document.getElementById('cm_msg')).display"), "block");
  expectNothingRan();
}

TEST_F(PagesQtTest, NewCommentAndSupplementCarryTheirTextThroughTheGrammar) {
  open("note_info.html");
  const std::string content = "好玩!真的?a=b&c @33 100% #1 中文";
  // Clicking the fourth star marks four, which is sent as level 4.
  host.run("document.querySelectorAll('#cm_stars .star')[3].click()");
  EXPECT_EQ(host.run(countOf("#cm_stars .star.on")).toInt(), 4);
  host.run("document.getElementById('cm_text').value = " + WDRFormatter::javaScriptString(content));
  // The text holds '!', '?', '&' and '%', which all survive the command grammar.
  host.run(click("#cm_send"));
  // The "@33" a member types is read back as "!", as the value coding always did.
  expectCommand(Screen::NoteDetail, "addComment",
                {{"content", "好玩!真的?a=b&c ! 100% #1 中文"}, {"level", "4"}});

  // The '&' inside the supplement must not split it into a second parameter.
  host.run("document.getElementById('add_text').value = '营业时间改为9点&周一休息'");
  host.run(click("#add_send"));
  expectCommand(Screen::NoteDetail, "additional", {{"content", "营业时间改为9点&周一休息"}});
  // Kept for a log-in or a refusal: the member sends it again as it stands.
  EXPECT_EQ(host.text("document.getElementById('add_text').value"), "营业时间改为9点&周一休息");

  // An empty comment is not sent.
  host.run("document.getElementById('cm_text').value = '  '");
  // Whitespace alone shows a prompt instead of sending a command.
  host.run(click("#cm_send"));
  EXPECT_EQ(host.text(textOf("#cm_msg")), "请输入内容");
  host.run("document.getElementById('add_text').value = ''");
  host.run(click("#add_send"));
  host.run("new Promise(function (r) { setTimeout(r, 300); })");
  // The empty supplement sent nothing either, so only the two commands already checked were
  // recorded.
  EXPECT_EQ(host.commands().size(), 2u);
}

TEST_F(PagesQtTest, NotePagesShowContentAndHideTheCommentArea) {
  open("note_info.html");
  WDRNote note;
  note.content = "<p>西湖\r\n 'a' \"b\" @{NAV:雷峰塔|7}</p>";
  // WDRRecordTexts expands the NAV markup, removes the CR LF and codes the apostrophes as &acute;,
  // which the page shows as U+00B4.
  host.run(WDRPageScripts::call("getNoteInfo", WDRRecordTexts::noteContent(note)));
  EXPECT_EQ(host.text(textOf("#note_content p")).toStdString(), "西湖 \u00b4a\u00b4 \"b\" 导航至雷峰塔");
  host.run(click("#note_content button.ditudh"));
  expectCommand(Screen::NoteDetail, "toNav", {{"hotspotId", "7"}});
  host.run(WDRPageScripts::call("hiddenCommentArea"));
  host.run(WDRPageScripts::call("favorHidden"));
  host.run(WDRPageScripts::call("shareHidden"));
  EXPECT_EQ(host.text("getComputedStyle(document.getElementById('comment_area')).display"), "none");
  // favorHidden and shareHidden work through body classes, added in call order.
  EXPECT_EQ(host.text("document.body.className"), "favor-hidden share-hidden");

  // The same host and page object are reused, and the command list is not cleared, so seen_ keeps
  // counting on.
  open("img_info.html");
  WDRImg image;
  image.imgId = 3;
  image.title = "断桥 \"残雪\"";
  image.description = "冬景 @{MAP:断桥|21}";
  host.run(WDRPageScripts::call("changeContent", WDRRecordTexts::convertImgToString(image)));
  host.run(WDRPageScripts::call("teststars"));
  EXPECT_EQ(host.text(textOf("#img_title")), "断桥 \"残雪\"");
  EXPECT_EQ(host.text(textOf("#img_description button")), "查看断桥位置");
  // teststars draws five stars.
  EXPECT_EQ(host.run(countOf("#cm_stars .star")).toInt(), 5);
  host.run(click("#img_description button"));
  expectCommand(Screen::NoteDetail, "toMap", {{"hotspotId", "21"}});
}

TEST_F(PagesQtTest, CityPageTabs) {
  open("hz_introduction.html");
  // Plain text arrives exactly, whatever quotes and breaks it holds.
  const std::string description = "杭州'人间天堂'\r\n\"西湖\"\n1<2 \\n \u2028</script>";
  // getCityInfo takes the double-quoted argument, so CR, LF, a backslash, U+2028 and the closing
  // script tag all reach #box unchanged.
  host.run(WDRPageScripts::getCityInfo(description));
  EXPECT_EQ(host.text(textOf("#box")).toStdString(), description);
  // A marked-up description is shown as markup, without running anything.
  host.run(WDRPageScripts::getCityInfo(std::string("<p>西湖</p><script>window.__pwned=1</script>")));
  EXPECT_EQ(host.text(textOf("#box p")), "西湖");
  EXPECT_EQ(host.run(countOf("#box script")).toInt(), 0);

  // Thirteen values in WDRWeatherScriptFields order. The last holds tags and an apostrophe, to
  // show that they arrive as text.
  WDRWeatherScriptFields weather{"file:///w/0.png",
                                 "25℃",
                                 "20~28℃",
                                 "多云",
                                 "file:///w/1.png",
                                 "周二",
                                 "21~29℃",
                                 "file:///w/2.png",
                                 "周三",
                                 "22~30℃",
                                 "file:///w/3.png",
                                 "周四",
                                 "<i>x</i>'"};
  // The script only defines getWEList. #box is filled when getWEList is called.
  host.run(WDRPageScripts::weatherScript(weather));
  host.run(WDRPageScripts::call("getWEList"));
  EXPECT_EQ(host.run(countOf("#box .weath_main .weath_list li")).toInt(), 3);
  EXPECT_EQ(host.text("document.querySelector('.today_img img').getAttribute('src')"), "file:///w/0.png");
  // The &nbsp; entities read back as U+00A0 in textContent.
  EXPECT_NE(host.text(textOf(".today_detail")).indexOf("当前\u00a0\u00a025℃"), -1);
  EXPECT_NE(host.text(textOf(".weath_list li:last-child")).indexOf("<i>x</i>'"), -1);
  // Without weather data, the box shows its no-information text.
  host.run(WDRPageScripts::noWeatherScript());
  EXPECT_EQ(host.text(textOf("#box .weath_main")), "暂无信息!");

  WDRPageSpecMes first;
  first.id = 5;
  first.title = "<b>灯会</b>";
  first.recome = 1;
  WDRPageSpecMes second;
  second.id = 6;
  second.title = "音乐节";
  // recome 1 puts a mark before the first title, and the title's tags are shown as text.
  host.run(WDRPageScripts::call("getSMList", WDRPagePayloads::specMesList({first, second})));
  EXPECT_EQ(host.run(countOf(".sm_item")).toInt(), 2);
  EXPECT_EQ(host.text(textOf(".sm_item .sm_title")), "荐<b>灯会</b>");
  host.run("document.querySelectorAll('.sm_item')[1].click()");
  // Tapping the second item asks the city screen for its id, 6.
  expectCommand(Screen::CityInfo, "showSM", {{"id", "6"}});
  // An empty list shows the no-news text.
  host.run(WDRPageScripts::call("getSMList", WDRPagePayloads::specMesList({})));
  EXPECT_EQ(host.text(textOf("#box")), "暂无资讯");
  expectNothingRan();
}

TEST_F(PagesQtTest, SpecialMessageDetail) {
  open("spec_mes_info.html");
  WDRPageSpecMes message;
  message.id = 9;
  message.title = "端午'龙舟'赛";
  message.content =
      "<p>咨询@{tel:057187654321}</p><p>@{MAP:断桥<img src=x onerror=window.__pwned=1>|1002}"
      "@{NAV:灵隐寺|1004}</p><script>window.__pwned=1</script>');window.__pwned=1;//";
  message.cityName = "杭州";
  message.updateDate = "2012-06-01";
  const std::string payload = WDRPagePayloads::specMesDetail(message);
  // The payload still carries "(null)" for the unset pic.
  EXPECT_NE(payload.find(R"x("pic":"(null)")x"), std::string::npos);
  host.run(WDRPageScripts::call("showSMInfo", payload));
  EXPECT_EQ(host.text(textOf("#sm_title")), "端午'龙舟'赛");
  EXPECT_EQ(host.text(textOf("#sm_city")), "杭州");
  // A twelve-digit number with a leading zero still becomes a phone button.
  host.run(click("#sm_content button.phone_bg"));
  expectCommand(Screen::SpecMesDetail, "callPhone", {{"phoneNo", "057187654321"}});
  // The place buttons of the markup ask the screen for the map and the route.
  host.run(click("#sm_content button.ditudh"));
  // The image tag in the MAP name does not prevent the button, and its handler is checked below.
  expectCommand(Screen::SpecMesDetail, "toMap", {{"hotspotId", "1002"}});
  host.run("document.querySelectorAll('#sm_content button.ditudh')[1].click()");
  expectCommand(Screen::SpecMesDetail, "toNav", {{"hotspotId", "1004"}});
  expectNothingRan();
  // With no message, the page shows its empty-detail text.
  host.run(WDRPageScripts::call("showSMInfo", WDRPagePayloads::specMesDetail(std::nullopt)));
  EXPECT_EQ(host.text(textOf("#sm_content")), "暂无信息");
}

TEST_F(PagesQtTest, PersonalTravelNoteIsText) {
  open("personal_note_info.html");
  const std::string title = "<img src=x onerror=window.__pwned=1>";
  const std::string content = "第一天');alert(1);//\n第二天 </script>";
  // Both fields arrive as plain text, with the apostrophe, newline and closing script tag kept.
  host.run(WDRPageScripts::call("getNoteInfo", WDRPagePayloads::personalTravelNote(title, content)));
  host.run(WDRPageScripts::call("hiddenCommentArea"));
  EXPECT_EQ(host.text(textOf("#pn_title")).toStdString(), title);
  EXPECT_EQ(host.text(textOf("#pn_content")).toStdString(), content);
  host.run("new Promise(function (r) { setTimeout(r, 200); })");
  expectNothingRan();
}

TEST_F(PagesQtTest, ListOpenersIssueNoteCommands) {
  open("note_info.html");
  // These openers are globals on the note page. A number and a quoted string both arrive as
  // noteId, decided for the screen given.
  host.run("toNote(3)");
  expectCommand(Screen::PersonalNoteList, "toNote", {{"noteId", "3"}});
  host.run("toTravelNote('12')");
  expectCommand(Screen::PersonalTravelNoteList, "toTravelNote", {{"noteId", "12"}});
}

}  // namespace
}  // namespace wandora::testing
