/*
 * Tests the headless text-measuring rule and the screen helpers built on it: a timed suggestion
 * box, a single shared wait view that blocks taps, and a navigation-bar title that scrolls when it
 * is too wide. The fixture gives each test a TestContext and a Driver. The driver's advance()
 * moves the clock, so fades, timed removals and repeating animations can be checked against
 * presentation values at given times.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/FontMetrics.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"
#include "ui/SuggestionView.h"
#include "ui/UINavgationBar_titleview.h"
#include "ui/WaitView.h"
#include "ui/testing/Driver.h"

using namespace ui;

class ScreenHelpersTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
};

TEST(FontMetricsTest, HeadlessRuleMeasuresWideAndNarrowCharacters) {
  const auto& m = FontMetrics::current();
  // A wide (CJK) character is one font size wide: 2 × 14 = 28. A narrow character is half that: 4
  // × 20 / 2 = 40.
  EXPECT_DOUBLE_EQ(m.textWidth("返回", Font::boldSystem(14)), 28);
  EXPECT_DOUBLE_EQ(m.textWidth("ab 1", Font::system(20)), 40);
  // Line height here is the font size plus 2: 12 gives 14, and 10 gives 12.
  EXPECT_DOUBLE_EQ(m.lineHeight(Font::named("Arial", 12)), 14);
  // At size 10 a narrow character is 5 points wide. "hello world " would need 60 points, more than
  // 50, so the text breaks after "hello ", and each line keeps its trailing space. Wide characters
  // take 10 points each, so three fit in 30.
  EXPECT_EQ(m.wrap("hello world again", Font::system(10), 50),
            (std::vector<std::string>{"hello ", "world ", "again"}));
  EXPECT_EQ(m.wrap("一二三四五", Font::system(10), 30), (std::vector<std::string>{"一二三", "四五"}));
  // The widest line, "bcd", is 3 × 5 = 15 points wide. Two lines × 12 = 24 points high.
  EXPECT_EQ(m.measure("a\nbcd", Font::system(10)), (Size{15, 24}));
}

TEST_F(ScreenHelpersTest, SuggestionHasItsGeometryAndTiming) {
  // 21 CJK characters in Arial 12 = 252 points: 16 + 5 characters in 200 points.
  const std::string text = "为您关闭自动语音导航讲解可以节约部分流量呢";
  auto box = showSuggestion(text, 2.0);
  const Size textSize = FontMetrics::current().measure(text, Font::named("Arial", 12), 200);
  EXPECT_EQ(textSize, (Size{192, 28}));
  // The box is centred on a 320 × 480 screen: x = (320 − 252) / 2 = 34 and y = (480 − 48) / 2 =
  // 216.
  EXPECT_EQ(box->frame(), Rect((320 - 252) / 2.0, (480 - 48) / 2.0, 252, 48));
  EXPECT_EQ(box->backgroundColor(), kBlack);
  EXPECT_EQ(box->cornerRadius(), 6);
  EXPECT_EQ(box->label().font(), Font::named("Arial", 12));
  EXPECT_EQ(box->label().textColor(), kWhite);
  EXPECT_EQ(box->label().textAlignment(), TextAlignment::Center);
  EXPECT_EQ(box->label().displayedLines().size(), 2u);
  EXPECT_FALSE(box->userInteractionEnabled());

  // The helper's last recorded animation is the fade-in, which takes 0.25 s to reach alpha 0.8.
  auto fadeIn = Animator::current().recorded().back();
  EXPECT_DOUBLE_EQ(fadeIn->duration, 0.25);
  EXPECT_DOUBLE_EQ(fadeIn->changeOf(*box, AnimatedProperty::Alpha)->to, 0.8);
  driver.advance(0.25);
  EXPECT_DOUBLE_EQ(Animator::current().presentationAlpha(*box, context.clock().now()), 0.8);
  // The 2 s stay is counted after the fade-in. Removal happens only after a further 0.25 s
  // fade-out, so the box lives 2.5 s in all.
  driver.advance(2.0);
  EXPECT_EQ(box->superview(), &driver.window().overlayLayer()) << "still shown while it stays";
  EXPECT_NEAR(Animator::current().presentationAlpha(*box, context.clock().now()), 0.8, 1e-9);
  driver.advance(0.25);
  EXPECT_EQ(box->superview(), nullptr);
}

TEST_F(ScreenHelpersTest, SuggestionDefaultsToOneSecond) {
  // Default stay: 0.25 + 1 + 0.25 = 1.5 s. The box is still present at 1.45 s and gone at 1.55 s.
  auto box = showSuggestion("ok");
  driver.advance(1.45);
  EXPECT_NE(box->superview(), nullptr);
  driver.advance(0.1);
  EXPECT_EQ(box->superview(), nullptr);
}

TEST_F(ScreenHelpersTest, WaitViewIsSingleBlocksTapsAndFadesOut) {
  int taps = 0;
  auto button = make<Button>(Rect(0, 200, 320, 80));
  button->addTarget(ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
  driver.window().addSubview(button);
  // The overlay layer is raised so that the wait view placed in it covers the button.
  driver.window().bringSubviewToFront(&driver.window().overlayLayer());

  auto first = showWaitView("正在加载...", "tip");
  // A second call returns the same instance. A nullopt text hides its text label, and a later call
  // with text fills the labels again.
  auto second = showWaitView(std::nullopt);
  EXPECT_EQ(first, second) << "one indicator at a time";
  EXPECT_TRUE(second->textLabel().hidden());
  showWaitView("正在加载...", "小贴士");
  EXPECT_EQ(second->textLabel().text(), "正在加载...");
  EXPECT_EQ(second->tipLabel().text(), "小贴士");
  // driver.tap throws when its target is covered. tapAt only delivers to whatever is on top at
  // that point, so the button's handler never runs.
  EXPECT_THROW(driver.tap(*button), std::runtime_error) << "covered by the wait view";
  driver.tapAt(Point{160, 240});
  EXPECT_EQ(taps, 0);

  // currentWaitView() is cleared at once, but the view stays in the hierarchy during its fade-out,
  // which ends within 0.3 s.
  removeWaitView();
  EXPECT_EQ(currentWaitView(), nullptr);
  EXPECT_NE(first->superview(), nullptr) << "fading out";
  driver.advance(0.3);
  EXPECT_EQ(first->superview(), nullptr);
  driver.tap(*button);
  EXPECT_EQ(taps, 1);
}

TEST_F(ScreenHelpersTest, LongTitleScrollsEndlesslyInItsAreaUntilTheScreenDisappears) {
  std::vector<std::string> log;
  auto root = std::make_shared<RecordingController>("root", log);
  auto nav = std::make_shared<NavigationController>(root);
  driver.window().setRootViewController(nav);
  auto detail = std::make_shared<RecordingController>("detail", log);
  nav->pushViewController(detail, false);

  // When the title fits, applyTitle only sets the controller's title and returns no scrolling
  // area.
  EXPECT_EQ(UINavgationBar_titleview::applyTitle(*detail, "故宫博物院"), nullptr) << "100 points fit";
  EXPECT_EQ(detail->title(), "故宫博物院");

  const std::string title = "中国国家博物馆与天安门广场";  // 13 x 20 = 260 points
  auto area = UINavgationBar_titleview::applyTitle(*detail, title);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->superview(), &nav->navigationBar());
  // The 150-point area is centred on the 320-point bar (x = 85) and takes the bar's full 44-point
  // height.
  EXPECT_EQ(area->frame(), Rect(85, 0, 150, 44));
  EXPECT_TRUE(area->clipsToBounds());
  EXPECT_EQ(area->label().textColor(), kWhite);
  EXPECT_EQ(area->label().numberOfLines(), 1);
  // Each pass runs from x 150 (just off the right edge) to x −260 (just off the left edge), which
  // is 410 points, and takes 260 × 4 / 150 ≈ 6.93 s.
  EXPECT_DOUBLE_EQ(area->passSeconds(), 260 * 4 / 150.0);
  auto move = Animator::current().recorded().back();
  const auto* frame = move->changeOf(area->label(), AnimatedProperty::Frame);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->fromFrame, Rect(150, 0, 260, 44));
  EXPECT_EQ(frame->toFrame, Rect(-260, 0, 260, 44));
  EXPECT_TRUE(move->options.repeat);
  EXPECT_EQ(move->options.curve, AnimationCurve::Linear);
  // Half way through the third pass the text is in the middle of its way.
  const double t = context.clock().now() + 2.5 * area->passSeconds();
  // Linear movement at half a pass gives x = (150 − 260) / 2 = −55.
  EXPECT_NEAR(Animator::current().presentationFrame(area->label(), t).x(), (150 - 260) / 2.0, 1e-6);
  driver.advance(60);
  EXPECT_TRUE(move->running()) << "without end";

  // Popping the screen removes the area from the bar and stops the repeating animation.
  nav->popViewController(false);
  EXPECT_EQ(area->superview(), nullptr);
  EXPECT_FALSE(move->running());
}
