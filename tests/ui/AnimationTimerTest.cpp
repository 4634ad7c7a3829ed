/*
 * Tests animations and timers against a test context whose clock moves only when driver.advance is
 * called, so every presentation value and callback is checked at an exact time. An animation block
 * sets the model's final values at once and records each change with its from and to values.
 * Presentation queries interpolate those changes from the clock. A completion callback reports
 * whether the animation ran to its end, and timers fire as the clock passes their intervals.
 */
#include <gtest/gtest.h>

#include "ui/Animation.h"
#include "ui/Timer.h"
#include "ui/testing/Driver.h"

using namespace ui;

// context is declared before driver because driver is built from it, and members are initialised
// in declaration order.
class AnimationTimerTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
};

TEST_F(AnimationTimerTest, RecordsChangesAndCompletesWhenTheClockPassesTheEnd) {
  auto view = make<View>(Rect(0, 0, 100, 100));
  driver.window().addSubview(view);
  std::vector<bool> completions;
  AnimationOptions options;
  options.delay = 0.5;
  options.curve = AnimationCurve::Linear;
  auto animation = Animator::current().animate(
      1.0,
      [&] {
        view->setAlpha(0.2);
        view->setFrame(Rect(100, 0, 100, 100));
      },
      [&](bool finished) { completions.push_back(finished); }, options);
  EXPECT_DOUBLE_EQ(view->alpha(), 0.2) << "the model holds the final values at once";
  ASSERT_EQ(animation->changes.size(), 2u);
  const auto* alpha = animation->changeOf(*view, AnimatedProperty::Alpha);
  ASSERT_NE(alpha, nullptr);
  EXPECT_DOUBLE_EQ(alpha->from, 1.0);
  EXPECT_DOUBLE_EQ(alpha->to, 0.2);

  // With a 0.5 delay and a 1.0 duration, advancing 1.0 leaves 0.5 of linear progress. Alpha is
  // then 1.0 + (0.2 − 1.0) × 0.5 = 0.6, and x is 0 + 100 × 0.5 = 50.
  driver.advance(1.0);  // half way through (after the delay)
  EXPECT_TRUE(completions.empty());
  EXPECT_NEAR(Animator::current().presentationAlpha(*view, context.clock().now()), 0.6, 1e-9);
  EXPECT_NEAR(Animator::current().presentationFrame(*view, context.clock().now()).x(), 50, 1e-9);
  // The clock now reaches 1.5, the delay plus the duration, so the completion fires once with
  // true.
  driver.advance(0.5);
  EXPECT_EQ(completions, (std::vector<bool>{true}));
  EXPECT_FALSE(Animator::current().hasRunning());
  EXPECT_DOUBLE_EQ(Animator::current().presentationAlpha(*view, context.clock().now()), 0.2);
}

TEST_F(AnimationTimerTest, FlipTransitionChangesAtOnceAndTurnsOverItsDuration) {
  auto host = make<View>(Rect(0, 0, 100, 100));
  auto front = make<View>(Rect(0, 0, 100, 100));
  host->addSubview(front);
  driver.window().addSubview(host);
  int completed = 0;
  for (auto kind : {ViewTransition::FlipFromLeft, ViewTransition::FlipFromRight}) {
    // hide alternates on each pass, so the second transition undoes the first one's change.
    const bool hide = !front->hidden();
    Animator::current().transition(
        *host, kind, 1.0, [&] { front->setHidden(hide); }, [&](bool) { ++completed; });
    EXPECT_EQ(front->hidden(), hide) << "the model holds the new content at once";
    auto flip = Animator::current().presentationFlip(*host, context.clock().now());
    ASSERT_TRUE(flip.has_value());
    // FlipFromLeft is expected to turn with direction −1 and FlipFromRight with +1.
    EXPECT_EQ(flip->direction, kind == ViewTransition::FlipFromLeft ? -1 : 1);
    driver.advance(0.5);
    flip = Animator::current().presentationFlip(*host, context.clock().now());
    ASSERT_TRUE(flip.has_value());
    EXPECT_NEAR(flip->progress, 0.5, 1e-9);
    // Only the host view carries the flip, not the subview whose visibility changed.
    EXPECT_FALSE(Animator::current().presentationFlip(*front, context.clock().now()).has_value());
    driver.advance(0.5);
    EXPECT_FALSE(Animator::current().presentationFlip(*host, context.clock().now()).has_value());
  }
  EXPECT_EQ(completed, 2);
}

TEST_F(AnimationTimerTest, CancelledAnimationCompletesWithFalseOnce) {
  auto view = make<View>();
  std::vector<bool> completions;
  Animator::current().animate(
      1.0, [&] { view->setAlpha(0); }, [&](bool f) { completions.push_back(f); });
  // The animation is cancelled before the clock moves, so it completes once with false, and
  // advancing past its end adds no true.
  Animator::current().cancelAnimations(*view);
  driver.advance(2);
  EXPECT_EQ(completions, (std::vector<bool>{false}));
}

TEST_F(AnimationTimerTest, TimersRepeatUntilInvalidatedAndOneShotsFireOnce) {
  int ticks = 0, once = 0;
  auto repeating = Timer::scheduled(1.0, true, [&](Timer&) { ++ticks; });
  Timer::scheduled(2.5, false, [&](Timer&) { ++once; });  // kept alive while scheduled
  // The repeating timer fires at 1, 2 and 3, giving 3 ticks, and the one-shot timer fires once at
  // 2.5.
  driver.advance(3.0);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(once, 1);
  repeating->invalidate();
  EXPECT_FALSE(repeating->isValid());
  driver.advance(5.0);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(once, 1);

  int selfStopping = 0;
  // The timer invalidates itself on its second fire at 1.0, so it fires 2 times and not the 6 that
  // a 3.0 advance would otherwise give.
  Timer::scheduled(0.5, true, [&](Timer& t) {
    if (++selfStopping == 2) t.invalidate();
  });
  driver.advance(3.0);
  EXPECT_EQ(selfStopping, 2);
}
