/*
 * Tests for the tour player, which reads a plain-text tour of one step per line and plays each
 * step against a live window through the test driver. Each fixture builds a navigation stack with
 * a city list at its root, and tapping the list's one button pushes a Home screen. `play` parses
 * the text and runs it with the fixture's options. It returns nothing when every step passes, or
 * else one message naming the line, the step and the reason. The options record each picture a
 * `shot` step takes.
 */
#include "ui/testing/Tour.h"

#include <gtest/gtest.h>

#include "ui/Alert.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/MapView.h"
#include "ui/NavigationController.h"
#include "ui/PictureChooser.h"
#include "ui/QRReader.h"
#include "ui/SegmentedControl.h"
#include "ui/WebView.h"

using namespace ui;
using ui::testing::Tour;
using ui::testing::TourPlayer;

namespace {

// Its only button calls `chosen` on tap, so `chosen` must be set before any tap; the fixture
// constructor sets it.
struct CityList : ViewController {
  std::function<void()> chosen;
  void viewDidLoad() override {
    auto city = make<Button>(Rect(10, 60, 100, 40));
    city->setTitle("杭州");
    city->addTarget(ControlEvent::TouchUpInside, [this](Control&) { chosen(); });
    view()->addSubview(city);
  }
};
// Both screens are empty; a tour tells them apart only by the screen name the player reports.
struct Home : ViewController {};
struct PlaceholderScreen : ViewController {};

class TourTest : public ::testing::Test {
 protected:
  // Pushes without animation and settles before any test body runs, so each tour starts with the
  // city list already on screen.
  TourTest() {
    list->chosen = [this] { nav->pushViewController(std::make_shared<Home>(), false); };
    driver.window().setRootViewController(nav);
    driver.settle();
  }
  // Builds a fresh player on every call, so options changed in a test body take effect on the next
  // play. `Tour::parse` throws `std::runtime_error` on text it refuses.
  std::optional<std::string> play(const std::string& text) {
    return TourPlayer(driver, options).play(Tour::parse(text));
  }

  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  // `list` is declared before `nav` because members are built in declaration order and `nav` is
  // built around `list`.
  std::shared_ptr<CityList> list = std::make_shared<CityList>();
  std::shared_ptr<NavigationController> nav = std::make_shared<NavigationController>(list);
  std::vector<std::string> shots;
  // The shot callback records the name and reports success. 22222 is the base for tab tags: "tap
  // tab 2" looks for tag 22224. "PlaceholderScreen" names the screen the player refuses on top.
  // The last two are left empty; tests below set `options.pictureFile` and `options.report`.
  TourPlayer::Options options{[this](const std::string& name) {
                                shots.push_back(name);
                                return true;
                              },
                              22222,
                              "PlaceholderScreen",
                              {},
                              {}};
};

TEST_F(TourTest, StepsArePlayedThroughTheDriverAndPicturesTaken) {
  // Comment and blank lines are skipped. "wait idle" lets the push finish before "expect Home"
  // checks the top screen.
  EXPECT_EQ(play("# a comment\n"
                 "expect CityList\n"
                 "shot cities\n"
                 "\n"
                 "tap \"杭州\"\n"
                 "wait idle\n"
                 "expect Home\n"
                 "wait 0.5\n"
                 "shot home\n"),
            std::nullopt);
  EXPECT_EQ(shots, (std::vector<std::string>{"cities", "home"}));
  // The screens are listed from the root down: the navigation controller, then its top screen.
  EXPECT_EQ(TourPlayer::visibleScreens(), (std::vector<std::string>{"NavigationController", "Home"}));
}

TEST_F(TourTest, AFailingStepNamesItsLineAndTheReason) {
  struct Case {
    const char* tour;
    const char* failure;
  };
  const Case cases[] = {
      {"expect Home\n",
       "line 1: expect Home: Home is not on screen (on screen: NavigationController, CityList)"},
      {"expect CityList\n\ntap \"北京\"\n",
       "line 3: tap \"北京\": no view on screen: text \"北京\" (nearest: \"杭州\")"},
      {"tap tab 2\n", "line 1: tap tab 2: no view on screen: tag 22224"},
      {"alert \"确定\"\n", "line 1: alert \"确定\": no alert on screen"},
      {"expect\n", "line 1: expect: takes 1 word(s)"},
      {"wait soon\n", "line 1: wait soon: \"soon\" did not show within two minutes (nearest: \"杭州\")"},
      {"track /nowhere.gpx\n", "line 1: track /nowhere.gpx: no positions in /nowhere.gpx"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(play(c.tour), c.failure);

  // An alert nobody expected stops the tour; one the tour answers does not.
  std::make_shared<Alert>("温馨提示", "网络错误", nullptr, std::string("确定"))->show();
  // An open alert fails a step even when the screen under it matches.
  EXPECT_EQ(play("expect CityList\n"),
            "line 1: expect CityList: an alert nobody expected: \"温馨提示\" \"网络错误\"");
  EXPECT_EQ(play("alert \"确定\"\nexpect CityList\n"), std::nullopt);
  // An alert only some configurations raise is answered if it shows.
  std::make_shared<Alert>("温馨提示", "无法规划路线", nullptr, std::string("确定"))->show();
  // "dismiss" answers an alert when one is open and passes when none is, so the second dismiss
  // also succeeds.
  EXPECT_EQ(play("dismiss \"确定\"\nexpect CityList\ndismiss \"确定\"\n"), std::nullopt);
  EXPECT_EQ(driver.alert(), nullptr);

  // Reaching a stand-in screen fails the tour even when it was expected.
  nav->pushViewController(std::make_shared<PlaceholderScreen>(), false);
  driver.settle();
  // The screen was expected and is on top, but because the options name it, the step still fails.
  EXPECT_EQ(play("expect PlaceholderScreen\n"),
            "line 1: expect PlaceholderScreen: the screen on top is a stand-in: \"\"");
}

TEST_F(TourTest, WaitingForATextLetsTimePassUntilItShows) {
  auto label = std::make_shared<Label>(Rect(10, 120, 200, 20));
  label->setText("西湖");
  label->setHidden(true);
  list->view()->addSubview(label);
  // The label turns visible only after 30 seconds of loop time. The step must run the loop forward
  // until then, well short of its two-minute limit.
  context.loop().addTimer(30, [label] { label->setHidden(false); });
  const double start = context.clock().now();
  EXPECT_EQ(play("wait \"西湖\"\n"), std::nullopt);
  // The clock stops close to the moment the label shows, rather than running to the limit.
  EXPECT_NEAR(context.clock().now() - start, 30, 0.2);
}

TEST_F(TourTest, BackTapsTheBackButtonOfThePresentedScreenAndFollowClicksAPageLink) {
  // A screen presented over another, each with its own "返回".
  int backs = 0;
  auto under = make<Button>(Rect(0, 0, 54, 30));
  under->setTitle("返回");
  // The list's back button has no target; only the presented screen's button counts taps.
  list->navigationItem().setLeftBarButtonItem(BarButtonItem::withView(under));
  auto page = std::make_shared<Home>();
  auto web = make<WebView>(Rect(0, 0, 320, 300));
  page->view()->addSubview(web);
  auto back = make<Button>(Rect(0, 0, 54, 30));
  back->setTitle("返回");
  back->addTarget(ControlEvent::TouchUpInside, [&backs](Control&) { ++backs; });
  page->navigationItem().setLeftBarButtonItem(BarButtonItem::withView(back));
  list->presentModalViewController(std::make_shared<NavigationController>(page), false);
  driver.settle();

  std::vector<std::string> scripts;
  web->setScriptResponder([&scripts](const std::string& script) {
    scripts.push_back(script);
    // The responder answers "yes" only for a script that quotes the link text, so "follow"
    // succeeds for "授权" and fails for any other text.
    return std::string(script.find("'授权'") != std::string::npos ? "yes" : "no");
  });
  EXPECT_EQ(play("follow \"授权\"\nback\n"), std::nullopt);
  EXPECT_EQ(backs, 1);
  // One follow runs exactly one script, and that script clicks the link.
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_NE(scripts[0].find("click()"), std::string::npos);
  EXPECT_EQ(play("follow \"拒绝\"\n"), "line 1: follow \"拒绝\": no link \"拒绝\" on the page");
}

// A chooser that is open once a reader asks, and notes what answers it.
struct OpenChooser : PictureChooser {
  // Set by either kind of request and cleared by the first answer, so each opening takes exactly
  // one answer.
  bool open = false;
  std::vector<std::string> answers;
  void choosePicture(std::shared_ptr<ImagePicker>) override { open = true; }
  void chooseCode(std::shared_ptr<QRReader>) override { open = true; }
  bool answerOpen(const std::string& file) override {
    if (!open) return false;
    open = false;
    answers.push_back(file);
    return true;
  }
};

// `pictureFile` turns the step's word into the path passed to the chooser.
TEST_F(TourTest, PickAnswersTheOpenChooserWithTheFileTheRunResolves) {
  auto chooser = std::make_shared<OpenChooser>();
  PictureChooser::install(chooser);
  options.pictureFile = [](const std::string& word) { return "/pictures/" + word; };
  EXPECT_EQ(play("pick \"code.png\"\n"), "line 1: pick \"code.png\": no photo picker or QR reader on screen")
      << "nothing asks for a picture yet";
  list->presentModalViewController(std::make_shared<QRReader>(), false);
  driver.settle();
  EXPECT_EQ(play("pick \"code.png\"\n"), std::nullopt);
  EXPECT_EQ(chooser->answers, std::vector<std::string>{"/pictures/code.png"});
  // Uninstalls the chooser so later tests do not see it.
  PictureChooser::install(nullptr);
}

TEST_F(TourTest, MarkerTapsTheMarkerWithThatTitleOnTheMapInView) {
  auto map = std::make_shared<MapView>(Rect(0, 100, 320, 300));
  list->view()->addSubview(map);
  // The region is centred on the first marker and spans 0.01 degrees, so the second marker lies
  // far outside the view.
  map->setRegion({{30.25, 120.15}, {0.01, 0.01}});
  auto inView = std::make_shared<Annotation>();
  inView->coordinate = {30.25, 120.15};
  inView->title = "雷峰塔";
  auto farAway = std::make_shared<Annotation>();
  farAway->coordinate = {39.9, 116.4};
  farAway->title = "故宫";
  map->addAnnotations({inView, farAway});
  driver.settle();

  EXPECT_EQ(play("marker \"雷峰塔\"\n"), std::nullopt);
  EXPECT_EQ(map->selectedAnnotation(), inView);
  // Only markers inside the visible region count as candidates, and the failure lists the titles
  // that are in view.
  EXPECT_EQ(play("marker \"故宫\"\n"),
            "line 1: marker \"故宫\": no marker \"故宫\" in view on a map (in view: 雷峰塔)")
      << "a marker out of view cannot be tapped";
  EXPECT_EQ(play("marker \"断桥\"\n"),
            "line 1: marker \"断桥\": no marker \"断桥\" in view on a map (in view: 雷峰塔)");
  // A failed marker step leaves the earlier selection in place.
  EXPECT_EQ(map->selectedAnnotation(), inView);
}

TEST(TourParseTest, UnknownStepsAndOpenQuotesAreRefusedWithTheirLine) {
  EXPECT_THROW(Tour::parse("expect A\njump 3\n"), std::runtime_error);
  try {
    Tour::parse("expect A\n\ntap \"杭州\n");
    FAIL() << "an open quote is refused";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "line 3: a quote is not closed");
  }
  // A CRLF line end is accepted, and a quoted word keeps its space, so the shot step has the
  // single word "a b".
  const auto tour = Tour::parse("location 30.25 120.15\r\nshot \"a b\"\n");
  ASSERT_EQ(tour.steps.size(), 2u);
  EXPECT_EQ(tour.steps[1].words, (std::vector<std::string>{"a b"}));
}

}  // namespace

TEST_F(TourTest, ASegmentIsTappedByItsTitleAndAMissingTextNamesTheNearestOnScreen) {
  auto segments = make<SegmentedControl>(std::vector<std::string>{"攻略点评", "热点点评"});
  segments->setFrame(Rect(80, 100, 160, 31));
  segments->setSelectedSegmentIndex(0);
  list->view()->addSubview(segments);
  auto search = make<Button>(Rect(10, 200, 30, 30));
  search->setImage(Image::named("search.png"));
  search->setAccessibilityLabel("搜索收藏");
  list->view()->addSubview(search);

  // A segment is found by its title, and tapping it selects that index.
  EXPECT_EQ(play("tap \"热点点评\"\n"), std::nullopt);
  EXPECT_EQ(segments->selectedSegmentIndex(), 1);
  // Segment titles and accessibility names are among the candidates, nearest first.
  EXPECT_EQ(
      play("tap \"热点评论\"\n"),
      "line 1: tap \"热点评论\": no view on screen: text \"热点评论\" (nearest: \"热点点评\", \"攻略点评\", "
      "\"杭州\", \"搜索收藏\")");
  // With no candidates at all, the list reads "nothing".
  EXPECT_EQ(ui::testing::nearestNames("x", {}, 5), "nothing");
}

TEST_F(TourTest, APictureShowingAButtonWithoutANameIsReported) {
  std::vector<std::string> reports;
  options.report = [&reports](const std::string& report) { reports.push_back(report); };
  auto news = make<Button>(Rect(10, 200, 30, 30));
  news->setImage(Image::named("032304.png"));
  list->view()->addSubview(news);
  EXPECT_EQ(play("shot cities\n"), std::nullopt);
  // A shot reports each picture button without an accessibility name, identified by its image file
  // name.
  EXPECT_EQ(
      reports,
      (std::vector<std::string>{"shot cities: picture buttons without an accessibility name: 032304.png"}));
  news->setAccessibilityLabel("最新消息");
  EXPECT_EQ(play("shot home\ntap \"最新消息\"\n"), std::nullopt);
  // Once the button has a name, later shots report nothing, and the name is enough for a tap to
  // find it.
  EXPECT_EQ(reports.size(), 1u) << "a named one is not";
  EXPECT_EQ(shots, (std::vector<std::string>{"cities", "home"}));
}
