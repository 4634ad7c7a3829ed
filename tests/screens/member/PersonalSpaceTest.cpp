/*
 * Tests the member's personal screens: the comment lists, personal guides, travel notes with their
 * add form, and feedback, plus the comment cell's layout. PersonalSpaceTest fills PersonalServices
 * with lambdas that read its own fields. Each test therefore sets comments, guides, notes or
 * answers first, then opens a screen by registry name and inspects what the driver finds. The
 * delete and add hooks change those same fields, so a list fetched again after a change shows the
 * new state. The constructor logs member 42 in and stores city id 261, which the `cityName` hook
 * maps to 杭州.
 */
#include <algorithm>

#include "screens/common/PlaceholderScreen.h"
#include "screens/common/ScreenNames.h"
#include "screens/member/MemberFixture.h"
#include "screens/member/PersonalServices.h"
#include "screens/member/WDRCommentCell.h"
#include "ui/TableView.h"
#include "ui/TextView.h"
#include "ui/WebView.h"
#include "ui/Window.h"

namespace wandora::testing {
namespace {

// Builds a comment whose target name depends on its type: the note type gets a guide title and any
// other type a hotspot name. `city` may be nullopt, to test a comment without a city.
WDRComment comment(std::int32_t id, std::int32_t type, std::optional<std::string> city, std::string text,
                   std::int32_t stars = 4) {
  WDRComment c;
  c.commentId = id;
  c.commentType = type;
  c.city.cityName = std::move(city);
  c.targetName = type == WDRComment::kTypeNote ? "西湖攻略" : "断桥残雪";
  c.createDateStr = "2026-12-01";
  c.content = std::move(text);
  c.evaLevel = stars;
  return c;
}

// The member's personal lists and the feedback screen with the server's
// part replaced by what each test sets.
struct PersonalSpaceTest : MemberFixture {
  std::optional<WDRMember> member;
  std::vector<WDRComment> comments;
  // When false, `deleteComment` refuses and leaves `comments` untouched.
  bool deleteAccepted = true;
  std::vector<std::int32_t> deleted;
  std::vector<WDRPersonalNote> guides;
  std::vector<WDRPersonTravel> travelNotes;
  // The add hook's answer. Only 添加成功 appends the note to `travelNotes`.
  std::string addAnswer = "添加成功";
  std::vector<std::pair<std::string, std::string>> added;
  // nullopt makes the suggest hook throw, which the feedback screen must report as a failure.
  std::optional<bool> suggestAnswer = true;
  std::vector<std::pair<std::string, std::optional<std::string>>> suggestions;

  PersonalSpaceTest() {
    WDRMember m;
    m.memberId = 42;
    member = m;
    auto& s = appContext.services<PersonalServices>();
    s.currentMember = [this] { return member; };
    s.memberComments = [this](const WDRMember&) { return comments; };
    s.deleteComment = [this](const WDRComment& c) {
      if (!deleteAccepted) return false;
      deleted.push_back(c.commentId);
      // Removes the comment so that the next fetch no longer returns it.
      std::erase_if(comments, [&](const WDRComment& kept) { return kept.commentId == c.commentId; });
      return true;
    };
    s.personalNotes = [this] { return guides; };
    s.travelNotes = [this](const WDRMember&) { return travelNotes; };
    s.addTravelNote = [this](const WDRMember&, std::int64_t, const std::string& title,
                             const std::string& content) {
      added.emplace_back(title, content);
      if (addAnswer == "添加成功") travelNotes.push_back({title, content});
      return addAnswer;
    };
    s.cityName = [](std::int32_t id) {
      return id == 261 ? std::optional<std::string>("杭州") : std::nullopt;
    };
    s.suggest = [this](const std::string& text, const std::optional<std::string>& email) {
      suggestions.emplace_back(text, email);
      if (!suggestAnswer) throw std::runtime_error("no answer");
      return *suggestAnswer;
    };
    logIn(42);
    // City 261 is the only id `cityName` names, so the add form can show 杭州.
    WDRAppCache::setStoreCacheValue(std::string("261"), std::string(WDRAppCache::kStoreCityIdKey));
  }

  void open(const char* name) { show(appContext.registry().make(name)); }
  bool shows(const std::string& text) { return driver.findByText(text) != nullptr; }
  ui::TableView* table() { return driver.findKind<ui::TableView>(); }
  ui::WebView* web() { return driver.findKind<ui::WebView>(); }
};

TEST_F(PersonalSpaceTest, MemberCentreOpensTheRealScreens) {
  for (const char* name : {screens::kPersonalCommentList, screens::kPersonalNoteList,
                           screens::kPersonalTravelNoteList, screens::kSuggest}) {
    auto screen = appContext.registry().make(name);
    // Each name must make a real screen, not the placeholder, and that screen must report the same
    // name.
    EXPECT_EQ(dynamic_cast<PlaceholderScreen*>(screen.get()), nullptr) << name;
    EXPECT_EQ(ui::testing::screenNameOf(*screen), name);
  }
}

TEST_F(PersonalSpaceTest, CommentsAreSplitIntoGuideAndHotspotListsAndLeaveOutHotspotsWithoutCity) {
  // Type 1 goes to the first (guide) list and type 2 to 热点点评. Comment 3 has no city and must not
  // appear in either list.
  comments = {comment(1, 1, "杭州", "攻略写得很细"), comment(2, 2, "杭州", "人很多", 2),
              comment(3, 2, std::nullopt, "没有城市的点评")};
  open(screens::kPersonalCommentList);
  // A guide row's header joins the city, the target name and the date with two spaces.
  EXPECT_TRUE(shows("杭州  西湖攻略  2026-12-01"));
  EXPECT_TRUE(shows("攻略写得很细"));
  EXPECT_FALSE(shows("人很多"));
  auto* segments = driver.findKind<ui::SegmentedControl>();
  ASSERT_NE(segments, nullptr);
  driver.selectSegment(*segments, "热点点评");
  EXPECT_TRUE(shows("人很多"));
  EXPECT_FALSE(shows("没有城市的点评"));
  EXPECT_FALSE(shows("攻略写得很细"));
  // A single row, because comment 3 was left out of the hotspot list.
  EXPECT_EQ(table()->numberOfRows(0), 1);
}

TEST_F(PersonalSpaceTest, EmptyCommentListsSayThereAreNone) {
  // Also what a member sees when the server does not answer: no comments.
  open(screens::kPersonalCommentList);
  EXPECT_TRUE(shows("暂无相关点评信息"));
  // The empty list also drops its separators.
  EXPECT_TRUE(table()->separatorNone);
}

TEST_F(PersonalSpaceTest, SwipeDeletesACommentOnTheServerAndARefusalKeepsIt) {
  comments = {comment(1, 1, "杭州", "第一条"), comment(2, 1, "杭州", "第二条")};
  open(screens::kPersonalCommentList);
  // Swipes row 0 of section 0. ASSERT stops the test if no delete could be started.
  ASSERT_TRUE(driver.swipeToDelete(*table(), {0, 0}));
  EXPECT_EQ(message(), "删除成功");
  EXPECT_EQ(deleted, std::vector<std::int32_t>{1});
  EXPECT_FALSE(shows("第一条"));
  EXPECT_TRUE(shows("第二条"));

  // The refusal must leave the remaining row in place and say 删除失败.
  deleteAccepted = false;
  ASSERT_TRUE(driver.swipeToDelete(*table(), {0, 0}));
  EXPECT_EQ(message(), "删除失败");
  EXPECT_TRUE(shows("第二条"));
}

TEST_F(PersonalSpaceTest, RefreshFetchesTheCommentsAgain) {
  open(screens::kPersonalCommentList);
  EXPECT_TRUE(shows("暂无相关点评信息"));
  comments = {comment(5, 1, "杭州", "新写的点评")};
  // 刷新 calls `memberComments` again, so the comment set after opening appears.
  driver.tap(*driver.findByAccessibilityLabel("刷新"));
  driver.settle();
  EXPECT_TRUE(shows("新写的点评"));
  EXPECT_FALSE(shows("暂无相关点评信息"));
}

TEST_F(PersonalSpaceTest, PersonalGuideOpensInTheGuidePageWithoutCommentsFavouriteOrShare) {
  WDRPersonalNote note;
  note.noteId = 3;
  note.title = "西湖一日游";
  note.content = "<p>断桥 'it's' </p>";
  guides = {note};
  open(screens::kPersonalNoteList);
  driver.tapText("西湖一日游");
  driver.settle();
  EXPECT_EQ(topScreen(), "WDRPersonalNoteInfoController");
  EXPECT_EQ(nav->topViewController()->title(), "西湖一日游");
  auto* page = web();
  ASSERT_NE(page, nullptr);
  driver.finishLoad(*page);
  const auto& scripts = driver.scripts(*page);
  // Four scripts run once loading finishes: the note, then hiding of the comment area, the
  // favourite and the share.
  ASSERT_EQ(scripts.size(), 4u);
  // `rfind` from position 0 tests for a prefix.
  EXPECT_EQ(scripts[0].rfind("getNoteInfo('", 0), 0u);
  // The apostrophes of the text cannot end the script's literal.
  EXPECT_EQ(scripts[0].find("'it's'"), std::string::npos) << scripts[0];
  EXPECT_EQ(scripts[1], "hiddenCommentArea()");
  EXPECT_EQ(scripts[2], "favorHidden()");
  EXPECT_EQ(scripts[3], "shareHidden()");
  EXPECT_FALSE(page->bounces || page->showsVerticalScrollIndicator) << "the page scrolls quietly";
}

TEST_F(PersonalSpaceTest, NoPersonalGuidesShowsWhereToWriteThem) {
  // Overriding the web site key lets the hint be checked for that exact address.
  test.context().configOverrides[WDRSysConfig::kWebSiteKey] = "http://www.wandora.example/";
  open(screens::kPersonalNoteList);
  auto* hint = driver.find(
      [](ui::View& v) { return v.displayedText().find("您的攻略中尚无内容") != std::string::npos; });
  ASSERT_NE(hint, nullptr);
  EXPECT_NE(hint->displayedText().find("http://www.wandora.example/"), std::string::npos);
  // The hint must begin with 温馨提示.
  EXPECT_EQ(hint->displayedText().rfind("温馨提示", 0), 0u);
}

TEST_F(PersonalSpaceTest, TravelNotesListShowsTheNotesAndOpensOneInItsPage) {
  travelNotes = {{"雨中的西湖", "细雨里的白堤"}};
  open(screens::kPersonalTravelNoteList);
  EXPECT_FALSE(shows("温馨提示\n您的游记中尚无内容。"));
  driver.tapText("雨中的西湖");
  driver.settle();
  EXPECT_EQ(topScreen(), "WDRPersonalTravelNoteInfoController");
  auto* page = web();
  ASSERT_NE(page, nullptr);
  driver.finishLoad(*page);
  const auto& scripts = driver.scripts(*page);
  // A travel note's page runs two scripts: one carrying both title and content, then the
  // comment-area hiding.
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_NE(scripts[0].find("雨中的西湖"), std::string::npos);
  EXPECT_NE(scripts[0].find("细雨里的白堤"), std::string::npos);
  EXPECT_EQ(scripts[1], "hiddenCommentArea()");
  EXPECT_FALSE(page->bounces || page->showsVerticalScrollIndicator) << "the page scrolls quietly";
}

TEST_F(PersonalSpaceTest, EmptyTravelNotesSayThereAreNone) {
  open(screens::kPersonalTravelNoteList);
  EXPECT_TRUE(shows("温馨提示\n您的游记中尚无内容。"));
}

struct AddNoteTest : PersonalSpaceTest {
  void openForm() {
    open(screens::kPersonalTravelNoteList);
    driver.tap(*driver.findByAccessibilityLabel("添加游记"));
    driver.settle();
  }
  ui::TextView* content() { return dynamic_cast<ui::TextView*>(driver.findByAccessibilityLabel("内容")); }
  // A nullopt text leaves the content box untouched. Otherwise the box is focused and cleared
  // before typing, so only `text` ends up in it.
  void write(const std::string& title, const std::optional<std::string>& text) {
    fill("标题", title);
    if (text) {
      driver.tap(*content());
      content()->setText("");
      driver.type(*text);
    }
  }
};

TEST_F(AddNoteTest, FormIsCheckedBeforeItIsSent) {
  struct Case {
    const char* title;
    std::optional<std::string> content;
    const char* refusal;
  };
  // A leading space is refused, while the next test shows a space inside the title is accepted.
  // Content equal to 请输入游记内容 is refused like empty content.
  const Case cases[] = {
      {"", "内容", "请输入游记标题"},           {" 西湖", "内容", "标题首字母不能为空格"},
      {"西湖", std::nullopt, "请输入游记内容"},  // the content never touched
      {"西湖", "", "请输入游记内容"},           {"西湖", "请输入游记内容", "请输入游记内容"},
  };
  openForm();
  EXPECT_TRUE(shows("杭州"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // 重置 clears the form, so each case starts from empty fields.
    driver.tapText("重置");
    write(c.title, c.content);
    driver.tapText("提交");
    EXPECT_EQ(message(), c.refusal);
  }
  // No case may reach the add hook.
  EXPECT_TRUE(added.empty());
}

TEST_F(AddNoteTest, TheFormRisesWithTheKeyboardAndTheTextBeingTypedStaysInView) {
  openForm();
  auto* box = content();
  const auto* screen = box->superview()->superview();  // the form's screen, below its navigation bar
  const double before = box->frameInWindow().y();
  driver.tap(*box);
  driver.type("白堤");
  // Time runs on so the form's rise has finished before the frame is read.
  driver.advance(1.0);
  const auto shown = box->frameInWindow();
  EXPECT_LT(shown.y(), before) << "the form rose";
  EXPECT_GE(shown.y(), screen->frameInWindow().y()) << "the first lines went under the navigation bar";
  EXPECT_LE(shown.maxY(), ui::Window::keyboardFrame().y()) << "the box is under the keyboard";
}

TEST_F(AddNoteTest, ATitleWithASpaceInsideIsSentAndTheNewNoteIsListed) {
  openForm();
  write("西湖 一日", "白堤的柳树");
  driver.tapText("提交");
  EXPECT_EQ(message(), "添加成功");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0], std::make_pair(std::string("西湖 一日"), std::string("白堤的柳树")));
  driver.settle();
  EXPECT_EQ(nav->modalViewController(), nullptr) << "the form stays open";
  // Listed because the add hook appended the note to `travelNotes`.
  EXPECT_TRUE(shows("西湖 一日"));
}

TEST_F(AddNoteTest, WhatWasTypedStaysWhenTheServerRefuses) {
  // Each refusal text is shown as the server gives it, and the form keeps both typed fields.
  for (const char* answer : {"标题重复，请重新添加", "标题失败"}) {
    addAnswer = answer;
    openForm();
    write("雨中的西湖", "又去了一次");
    driver.tapText("提交");
    EXPECT_EQ(message(), answer);
    EXPECT_NE(driver.findByAccessibilityLabel("内容"), nullptr) << "the form closed";
    EXPECT_EQ(content()->text(), "又去了一次");
    EXPECT_EQ(dynamic_cast<ui::TextField*>(driver.findByAccessibilityLabel("标题"))->text(), "雨中的西湖");
    // The form's own back button (the list's is under it) closes it.
    driver.tap(*driver.findByAccessibilityLabel("关闭"));
    driver.advance(1.0);  // the closing animation
    driver.settle();
    EXPECT_EQ(nav->modalViewController(), nullptr) << "the form stays open";
    // Returns to the root so the next round opens the list afresh.
    nav->popToRootViewController(false);
    driver.settle();
  }
}

TEST_F(PersonalSpaceTest, FeedbackIsCheckedThenSent) {
  struct Case {
    const char* text;
    const char* email;
    std::optional<bool> server;
    const char* message;
    bool sent;
  };
  // The text is checked before the email. An empty email is sent as an empty string rather than
  // nullopt, because `value_or` would otherwise yield "(none)". Both a false answer and no answer
  // show the same failure.
  const Case cases[] = {
      {"", "", true, "请输入您的建议", false},
      {"多些地图", "abc", true, "邮箱格式不正确", false},
      {"多些地图", "", true, "提交成功", true},
      {"多些地图", "me@example.com", true, "提交成功", true},
      {"多些地图", "", false, "提交失败,请稍后再试", true},
      {"多些地图", "", std::nullopt, "提交失败,请稍后再试", true},  // no answer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + "/" + c.email);
    suggestions.clear();
    suggestAnswer = c.server;
    open(screens::kSuggest);
    // Tests for a non-empty C string. Empty fields are left untouched rather than typed into.
    if (*c.text) {
      driver.tap(*driver.findByAccessibilityLabel("建议"));
      driver.type(c.text);
    }
    if (*c.email) fill("邮箱", c.email);
    driver.tapText("提交");
    EXPECT_EQ(message(), c.message);
    EXPECT_EQ(suggestions.size(), c.sent ? 1u : 0u);
    if (c.sent && !suggestions.empty()) {
      EXPECT_EQ(suggestions[0].second.value_or("(none)"), c.email);
    }
  }
}

TEST_F(PersonalSpaceTest, CommentRowGrowsWithItsTextAndKeepsTheTimeBelowIt) {
  auto labelWith = [](WDRCommentCell& cell, const std::string& text) -> ui::View* {
    for (const auto& sub : cell.contentView().subviews())
      if (sub->displayedText() == text) return sub.get();
    return nullptr;
  };
  // 400 characters, to force the body onto several lines.
  const std::string longText(400, 'x');
  for (const std::string& text : {std::string("好"), longText}) {
    WDRCommentCell cell;
    cell.show("行者小明", text, "2026-12-01");
    auto* body = labelWith(cell, text);
    auto* time = labelWith(cell, "2026-12-01");
    ASSERT_TRUE(body && time);
    // For short and long text alike, the body keeps width 235 and the time sits 10 below the
    // body's bottom edge at x 210.
    EXPECT_EQ(body->frame().width(), 235);
    EXPECT_EQ(time->frame().y(), body->frame().maxY() + 10) << text.size();
    EXPECT_EQ(time->frame().x(), 210);
    if (text == longText) {
      // The height must exceed 36, so the long text is wrapped rather than kept on one line.
      EXPECT_GT(body->frame().height(), 3 * 12.0) << "a long comment is not wrapped";
    }
  }
}

}  // namespace
}  // namespace wandora::testing
