/*
 * Drives the channel search through a headless driver and checks what reaches the screen.
 * ChannelSearchTest stores one parent channel, 10, for the current city. openList opens that
 * channel's list from the grid, searchList types a keyword into the list's search bar and presses
 * return, and presentSearch opens the search screen from the grid's search image. Keyword searches
 * on that screen go to the fixture's fake server, which records each keyword in keywordsAsked and
 * answers with serverSearch. namesIn reads back the rows of one table section, so tests can
 * compare the server's rows with the stored pinyin or traditional matches listed under their
 * header.
 */
#include <algorithm>

#include "screens/channels/ChannelsFixture.h"
#include "screens/channels/WDRSearchViewController.h"
#include "store/records/WDRNote.h"
#include "ui/Alert.h"
#include "ui/Label.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"

namespace wandora::testing {
namespace {

struct ChannelSearchTest : ChannelsFixture {
  // Channel 10 has parent 0 and showType 3; children stored later with parent 10 are the rows of
  // the list that openList opens.
  ChannelSearchTest() { store({makeChannel(10, 0, "美食", 0, 3)}); }

  void openList() {
    showGrid();
    // The grid cell is found by its accessibility label, which is the stored name of channel 10;
    // settle lets the push finish before the list is read.
    driver.tap(*driver.findByAccessibilityLabel("美食"));
    driver.settle();
  }
  ui::TableView& table() { return *driver.findKind<ui::TableView>(); }
  // Typing and then pressing return runs the search. Callers empty the bar with setText("")
  // between keywords so that each search runs alone.
  void searchList(const std::string& keyword) {
    auto* bar = driver.findKind<ui::SearchBar>();
    driver.type(bar->textField(), keyword);
    driver.pressReturn();
    driver.settle();
  }
  void presentSearch() {
    // The search screen is reached only through the grid, so showGrid must run first.
    driver.tap(*driver.findByImage("typeSearch.png"));
    driver.settle();
  }
};

// Names with the characters a LIKE pattern or a quoted SQL text would trip on.
const std::vector<std::string> kNames = {
    "O'Brien's 酒吧",
    "100% 纯果汁",
    "a_b 小馆",
    "C:\\路径\\茶室",
    "\"引号\" 咖啡",
    "猫😀咖啡",
    "长名字" + std::string(57, 'x'),
    "普通餐厅",
    "50%_off 烧烤",
};

// The expected count is the number of names that hold the keyword as a plain substring, so no
// character may act as a wildcard or a quote. For example, "%" is in "100% 纯果汁" and "50%_off 烧烤",
// giving 2 rows, and "_" also gives 2. "%_" gives only 1. The 60 x's are longer than the 57 in the
// long name, so they give 0 rows and the not-found message, and "' OR '1'='1" also gives 0.
TEST_F(ChannelSearchTest, HostileKeywordsFindExactlyThePlainSubstringMatches) {
  std::vector<WDRChannel> children;
  for (std::size_t i = 0; i < kNames.size(); ++i)
    children.push_back(makeChannel(100 + static_cast<int>(i), 10, kNames[i], 5, 0, 1));
  store(children);
  const std::vector<std::string> keywords = {
      "'", "\"", "%", "_", "\\", "a", "😀", std::string(60, 'x'), "%_", "O'Brien", "' OR '1'='1", "x"};
  openList();
  for (const auto& keyword : keywords) {
    SCOPED_TRACE(keyword);
    searchList(keyword);
    std::size_t expected = 0;
    for (const auto& name : kNames)
      if (name.find(keyword) != std::string::npos) ++expected;
    EXPECT_EQ(static_cast<std::size_t>(table().numberOfRows(0)), expected);
    // The not-found message shows exactly when no row matched.
    EXPECT_EQ(driver.findByText("很抱歉，未找到您需要的信息") == nullptr, expected != 0);
    // The bar is emptied so that the next keyword is searched on its own.
    driver.findKind<ui::SearchBar>()->setText("");
  }
}

TEST_F(ChannelSearchTest, ACityWithoutTagsShowsTheFixedFifteen) {
  // cityTags is static: it gives the fixed list that the test name ties to a city without tags.
  auto tags = WDRSearchViewController::cityTags();
  ASSERT_EQ(tags.size(), 15u);
  EXPECT_EQ(tags.front(), "客栈");
  EXPECT_EQ(tags.back(), "表演");
  showGrid();
  presentSearch();
  // Only some of the 15 tags need to fit on the screen, so the test asks for at least one to be
  // shown.
  int shown = 0;
  for (const auto& tag : tags)
    if (driver.findByText(tag)) ++shown;
  EXPECT_GT(shown, 0);
  EXPECT_NE(driver.findByText("搜索"), nullptr);
}

TEST_F(ChannelSearchTest, TagCloudButtonsNeverOverlapAndStayInTheArea) {
  showGrid();
  presentSearch();
  // Tag buttons are told apart from other buttons by their Arial title font.
  auto buttons = driver.findAll([](ui::View& v) {
    auto* b = dynamic_cast<ui::Button*>(&v);
    return b && b->titleFont().family == "Arial";
  });
  ASSERT_FALSE(buttons.empty());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const auto a = buttons[i]->frame();
    // Each tag's origin must stay within 224 by 252, and each tag is exactly 15 high.
    EXPECT_LE(a.x(), 224);
    EXPECT_LE(a.y(), 252);
    EXPECT_EQ(a.height(), 15);
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const auto b = buttons[j]->frame();
      // Two frames overlap only when they intersect on both axes; edges that touch, as when
      // a.maxX() equals b.x(), do not count.
      const bool overlap = a.x() < b.maxX() && b.x() < a.maxX() && a.y() < b.maxY() && b.y() < a.maxY();
      EXPECT_FALSE(overlap);
    }
  }
}

// The bar's cancel button is relabelled 搜索 and stays disabled until text is typed. Pressing return
// asks the server once with the keyword. After a one-second advance, the results screen sits on
// the grid's navigation stack and the search screen is no longer presented.
TEST_F(ChannelSearchTest, AKeywordSearchesTheServerAndOpensTheResults) {
  serverSearch = {makeChannel(61, 0, "城隍庙", 5, 0, 601)};
  showGrid();
  presentSearch();
  auto* bar = driver.findKind<ui::SearchBar>();
  driver.tap(bar->textField());
  EXPECT_EQ(bar->cancelButton().currentTitle(), "搜索");
  EXPECT_FALSE(bar->cancelButton().enabled()) << "no text yet";
  driver.type("庙");
  EXPECT_TRUE(bar->cancelButton().enabled());
  driver.pressReturn();
  driver.settle();
  EXPECT_EQ(keywordsAsked, (std::vector<std::string>{"庙"}));
  driver.advance(1);
  EXPECT_EQ(top()->title(), "搜索结果");
  EXPECT_EQ(driver.window().topPresentedController(), nav.get()) << "the search screen was dismissed";
  EXPECT_NE(driver.findByText("城隍庙"), nullptr);
  EXPECT_EQ(driver.findByText("很抱歉，未找到您需要的信息"), nullptr);
}

// On the results screen the search field has the same relabelled button, with its own background
// image. While a keyword is being typed, a touch at the middle of a result row does not reach that
// row. A search from there replaces the rows without pushing a new screen, and afterwards a touch
// at the same point lands in the table again.
TEST_F(ChannelSearchTest, TheResultsSearchFieldIsCoveredAndRelabelledAndSearchesInPlace) {
  serverSearch = {makeChannel(61, 0, "城隍庙", 5, 0, 601)};
  showGrid();
  presentSearch();
  driver.type(driver.findKind<ui::SearchBar>()->textField(), "庙");
  driver.pressReturn();
  driver.settle();
  driver.advance(1);
  ASSERT_EQ(top()->title(), "搜索结果");
  auto* bar = driver.findKind<ui::SearchBar>();
  driver.tap(bar->textField());
  EXPECT_EQ(bar->cancelButton().currentTitle(), "搜索");
  EXPECT_EQ(bar->cancelButton().backgroundImageFor(ui::ControlState::Normal).resourceName,
            "btnBackgroud1.png");
  EXPECT_FALSE(bar->cancelButton().enabled()) << "no text yet";
  // The rows cannot be chosen while the keyword is typed.
  auto* row = driver.findByText("城隍庙");
  ASSERT_NE(row, nullptr);
  const auto at = row->frameInWindow();
  // hitTest at the row's centre shows whether a touch would reach the row at all.
  EXPECT_NE(driver.window().hitTest(ui::Point{at.midX(), at.midY()}), row);
  // serverSearch is changed before the second search, so the fake answers the new keyword with a
  // different channel.
  serverSearch = {makeChannel(62, 0, "豫园", 5, 0, 602)};
  driver.type("园");
  EXPECT_TRUE(bar->cancelButton().enabled());
  driver.tap(bar->cancelButton());
  driver.settle();
  EXPECT_EQ(keywordsAsked, (std::vector<std::string>{"庙", "园"}));
  EXPECT_EQ(top()->title(), "搜索结果") << "shown in place";
  EXPECT_NE(driver.findByText("豫园"), nullptr);
  EXPECT_EQ(driver.window().hitTest(ui::Point{at.midX(), at.midY()})->isDescendantOf(&table()), true)
      << "the cover went with the search";
}

// The note is found through the channel's objId, 501. The favourite on the opened note screen must
// toggle the channel that the search returned, 71, not the note's id. toggled collects every
// channel passed to putInHouse.
TEST_F(ChannelSearchTest, ANoteOpenedFromTheResultsGetsItsChannel) {
  WDRNote note;
  note.noteId = 501;
  note.title = "西湖十景";
  note.isMoreImg = 0;
  note.imgArray = {WDRImg{}};
  note.imgCount = 1;
  std::vector<std::int32_t> toggled;
  auto& s = appContext.services<ChannelsServices>();
  s.getNoteById = [&](std::int32_t id) -> std::optional<WDRNote> {
    if (id != note.noteId) return std::nullopt;
    return note;
  };
  s.isInHouse = [](std::int32_t) { return false; };
  s.putInHouse = [&toggled](std::int32_t channel) {
    toggled.push_back(channel);
    return WDRHouseContentService::Toggle{};
  };
  serverSearch = {makeChannel(71, 0, "西湖十景", 4, 0, 501)};
  showGrid();
  presentSearch();
  driver.type(driver.findKind<ui::SearchBar>()->textField(), "西湖");
  driver.pressReturn();
  driver.settle();
  driver.advance(1);
  driver.tapText("西湖十景");
  driver.settle();
  ASSERT_EQ(topName(), "WDRScenicSpotsInfoController");
  driver.tapText("收藏");
  driver.settle();
  EXPECT_EQ(toggled, (std::vector<std::int32_t>{71})) << "the channel the note was found as";
}

TEST_F(ChannelSearchTest, ATagSearchesForItsTitle) {
  showGrid();
  presentSearch();
  auto buttons = driver.findAll([](ui::View& v) {
    auto* b = dynamic_cast<ui::Button*>(&v);
    return b && b->titleFont().family == "Arial";
  });
  ASSERT_FALSE(buttons.empty());
  // The first tag's displayed title becomes the keyword. serverSearch is left empty, so the
  // results show the not-found message.
  const std::string title = buttons.front()->displayedText();
  driver.tap(*buttons.front());
  driver.settle();
  EXPECT_EQ(keywordsAsked, (std::vector<std::string>{title}));
  EXPECT_EQ(top()->title(), "搜索结果");
  EXPECT_NE(driver.findByText("很抱歉，未找到您需要的信息"), nullptr) << "the server found nothing";
}

TEST_F(ChannelSearchTest, AFailingServerSearchGivesAnEmptyResultScreen) {
  // The throwing fake never reaches the recording default, so keywordsAsked stays empty while the
  // results screen still opens.
  appContext.services<ChannelsServices>().requestChannelListByCityId =
      [](std::int32_t, const std::string&) -> std::vector<WDRChannel> { throw std::runtime_error("down"); };
  showGrid();
  presentSearch();
  driver.type(driver.findKind<ui::SearchBar>()->textField(), "外滩");
  driver.pressReturn();
  driver.settle();
  EXPECT_EQ(top()->title(), "搜索结果");
  EXPECT_NE(driver.findByText("很抱歉，未找到您需要的信息"), nullptr);
}

// The rows of one section of the table on screen, by the name a row shows
// first (both title lines show it).
std::vector<std::string> namesIn(ui::testing::Driver& driver, ui::TableView& table, int section) {
  std::vector<std::string> names;
  // A section that does not exist reads as an empty list.
  if (section >= table.numberOfSections()) return names;
  for (int row = 0; row < table.numberOfRows(section); ++row) {
    // Each row is scrolled into view before its cell is asked for, so rows below the visible area
    // are read too.
    table.scrollToRow(ui::IndexPath{section, row});
    auto* cell = table.cellForRow(ui::IndexPath{section, row});
    for (auto* label : driver.findAll(
             [cell](ui::View& v) { return dynamic_cast<ui::Label*>(&v) && v.isDescendantOf(cell); })) {
      const auto text = static_cast<ui::Label*>(label)->text();
      if (!text.empty()) {
        names.push_back(text);
        break;
      }
    }
  }
  return names;
}

// The server's rows stay first and as they came; the stored channels of the
// city found by the keyword's pinyin, initials or folded form follow under a
// header, without the server's own; a row there opens like any other.
TEST_F(ChannelSearchTest, ResultsAddStoredPinyinMatchesUnderAHeader) {
  // These are stored channels of the city, ids 61 to 64 under parent 10; 61 is also in the
  // server's answer.
  store({makeChannel(61, 10, "城隍庙", 5, 0, 601), makeChannel(62, 10, "豫园", 5, 0, 602),
         makeChannel(63, 10, "外滩", 5, 0, 603), makeChannel(64, 10, "豫園商城", 5, 0, 604)});
  // The server's rows are 61 and 99, and they must appear in section 0 in this order.
  serverSearch = {makeChannel(61, 0, "城隍庙", 5, 0, 601), makeChannel(99, 0, "南翔馒头店", 5, 0, 699)};
  showGrid();
  presentSearch();
  driver.type(driver.findKind<ui::SearchBar>()->textField(), "Yu Yuan");
  driver.pressReturn();
  driver.settle();
  ASSERT_EQ(top()->title(), "搜索结果");
  // Section 0 is the server's answer as it came. Section 1 holds the stored pinyin matches for "Yu
  // Yuan", both the simplified and the traditional name.
  EXPECT_EQ(namesIn(driver, table(), 0), (std::vector<std::string>{"城隍庙", "南翔馒头店"}));
  EXPECT_EQ(namesIn(driver, table(), 1), (std::vector<std::string>{"豫园", "豫園商城"}));
  EXPECT_NE(driver.findByText("拼音/繁体匹配"), nullptr);

  // Empties the bar and searches again on the same results screen.
  auto searchAgain = [this](const std::string& keyword) {
    auto* bar = driver.findKind<ui::SearchBar>();
    bar->setText("");
    driver.type(bar->textField(), keyword);
    driver.pressReturn();
    driver.settle();
  };
  searchAgain("chm");  // 城隍庙 by its initials: the server listed it already
  // Every stored match is already in section 0, so no header section is added.
  EXPECT_EQ(table().numberOfSections(), 1);
  EXPECT_EQ(driver.findByText("拼音/繁体匹配"), nullptr);
  searchAgain("豫園");  // traditional: 豫园; 豫園商城 holds the keyword as typed, the server's business
  EXPECT_EQ(namesIn(driver, table(), 1), std::vector<std::string>{"豫园"});
  // None of these keywords finds a stored match: a single letter, blanks, tone marks, an emoji,
  // quotes, "*", "NEAR", "-", "^" and ":". The server still answers with 61 and 99, so exactly one
  // section shows.
  for (const std::string keyword : {"y", "   ", "ˉˊˇˋ", "😀", "\"yu\"", "yu*", "NEAR", "-", "^", ":"}) {
    SCOPED_TRACE(keyword);
    searchAgain(keyword);
    EXPECT_EQ(table().numberOfSections(), 1);
  }

  // Offline the server finds nothing; the stored matches are still offered.
  appContext.services<ChannelsServices>().requestChannelListByCityId =
      [](std::int32_t, const std::string&) -> std::vector<WDRChannel> { throw std::runtime_error("down"); };
  searchAgain("yuyuan");
  // Section 0 is empty, yet the not-found message stays hidden because section 1 has rows.
  EXPECT_EQ(table().numberOfRows(0), 0);
  EXPECT_EQ(namesIn(driver, table(), 1), (std::vector<std::string>{"豫园", "豫園商城"}));
  EXPECT_EQ(driver.findByText("很抱歉，未找到您需要的信息"), nullptr);

  WDRHotspot garden;
  garden.hotspotId = 602;
  garden.hotspotName = "豫园";
  // The hotspot is keyed by the row's objId, 602, which is what opening the row looks up.
  serverHotspots[602] = garden;
  driver.selectRow(table(), {1, 0});
  driver.settle();
  EXPECT_EQ(topName(), "WDRHotspotsInfoViewController");
}

TEST_F(ChannelSearchTest, AListSearchAddsPinyinMatchesUnderAHeader) {
  // Channel 104 has parent 11, so it is not a row of channel 10's list even though its name
  // matches the pinyin.
  store({makeChannel(101, 10, "小笼包", 5, 0, 1), makeChannel(102, 10, "生煎", 5, 0, 2),
         makeChannel(103, 10, "xiaolong bar", 5, 0, 3), makeChannel(104, 11, "小笼馆", 5, 0, 4)});
  openList();
  searchList("xiaolong");
  // "xiaolong" is a plain substring only of "xiaolong bar", which is why that row lands in section
  // 0.
  EXPECT_EQ(namesIn(driver, table(), 0), std::vector<std::string>{"xiaolong bar"});
  EXPECT_EQ(namesIn(driver, table(), 1), std::vector<std::string>{"小笼包"});  // not another channel's child
  EXPECT_NE(driver.findByText("拼音/繁体匹配"), nullptr);
  driver.findKind<ui::SearchBar>()->setText("");
  // Upper-case initials still find 小笼包. No name holds "XLB" as typed, so section 0 is empty, but
  // with a stored match present the not-found message stays hidden.
  searchList("XLB");
  EXPECT_EQ(table().numberOfRows(0), 0);
  EXPECT_EQ(namesIn(driver, table(), 1), std::vector<std::string>{"小笼包"});
  EXPECT_EQ(driver.findByText("很抱歉，未找到您需要的信息"), nullptr);

  WDRHotspot bun;
  bun.hotspotId = 1;
  bun.hotspotName = "小笼包";
  serverHotspots[1] = bun;
  driver.selectRow(table(), {1, 0});
  driver.settle();
  EXPECT_EQ(topName(), "WDRHotspotsInfoViewController");
  // Pops back to the list before the next search.
  nav->popViewController(false);
  driver.settle();

  // One letter that no name holds ("x" is in "xiaolong bar"): a single letter
  // never looks by pinyin, so nothing is found.
  driver.findKind<ui::SearchBar>()->setText("");
  searchList("q");
  EXPECT_EQ(table().numberOfSections(), 1);
  EXPECT_NE(driver.findByText("很抱歉，未找到您需要的信息"), nullptr);
}

}  // namespace
}  // namespace wandora::testing
