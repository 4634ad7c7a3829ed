/*
 * Checks the view-controller containers against the appearance order the screens log: each
 * RecordingController appends its name and event to the fixture's shared log, and tests clear the
 * log before an action and compare the whole sequence after. Animated transitions run on the
 * driver's clock, so only the will-events come at once and didDisappear and didAppear wait until
 * advance passes the transition. Covers navigation push and pop, the navigation bar and back
 * button, modal presentation and release during a slide, rotation, and the tab bar with its hide
 * and show notifications.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Recorder.h"
#include "ui/BackButton.h"
#include "ui/FullScreenController.h"
#include "ui/NavigationController.h"
#include "ui/NotificationCenter.h"
#include "ui/TabBarController.h"
#include "ui/testing/Driver.h"

using namespace ui;
using Log = std::vector<std::string>;

class NavigationTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  Log log;
  // Every screen a test makes writes into the same log, so orders across screens can be compared.
  std::shared_ptr<RecordingController> screen(const std::string& name) {
    return std::make_shared<RecordingController>(name, log);
  }
};

// On a push the old screen's willDisappear comes before the new one loads, and its didDisappear
// before the new didAppear.
TEST_F(NavigationTest, PushAndPopRunLifecycleInPlatformOrder) {
  auto root = screen("A");
  auto nav = std::make_shared<NavigationController>(root);
  driver.window().setRootViewController(nav);
  EXPECT_EQ(log, (Log{"A.load", "A.willAppear", "A.didAppear"}));

  log.clear();
  nav->pushViewController(screen("B"), false);
  EXPECT_EQ(log, (Log{"A.willDisappear", "B.load", "B.willAppear", "A.didDisappear", "B.didAppear"}));
  EXPECT_EQ(nav->topViewController()->title(), "B");
  EXPECT_EQ(nav->topViewController()->navigationController(), nav.get());

  log.clear();
  nav->popViewController(false);
  EXPECT_EQ(log, (Log{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
  // popViewController returns the popped screen; with only the root left it returns nullptr and
  // leaves the stack as it was.
  EXPECT_EQ(nav->popViewController(false), nullptr) << "the root is never popped";
}

TEST_F(NavigationTest, AnimatedPushFinishesWhenTheClockPassesTheTransition) {
  auto nav = std::make_shared<NavigationController>(screen("A"));
  driver.window().setRootViewController(nav);
  log.clear();
  nav->pushViewController(screen("B"), true);
  EXPECT_EQ(log, (Log{"A.willDisappear", "B.load", "B.willAppear"}));
  EXPECT_TRUE(nav->isTransitioning());
  // 0.2 seconds is short of the transition, so the log keeps its three will-events; a second 0.2
  // carries it past the end.
  driver.advance(0.2);
  EXPECT_EQ(log.size(), 3u);
  driver.advance(0.2);
  EXPECT_EQ(log, (Log{"A.willDisappear", "B.load", "B.willAppear", "A.didDisappear", "B.didAppear"}));
  EXPECT_FALSE(nav->isTransitioning());
  // Only the top screen's view stays in the container, below the bar.
  EXPECT_EQ(nav->topViewController()->view()->frame(), Rect(0, 44, 320, 416));
  // The covered root's view is taken out of the hierarchy, not just hidden.
  EXPECT_EQ(nav->viewControllers().front()->view()->superview(), nullptr);
}

TEST_F(NavigationTest, PopToRootSkipsTheMiddleScreens) {
  auto nav = std::make_shared<NavigationController>(screen("A"));
  driver.window().setRootViewController(nav);
  nav->pushViewController(screen("B"), false);
  nav->pushViewController(screen("C"), false);
  log.clear();
  auto popped = nav->popToRootViewController(false);
  ASSERT_EQ(popped.size(), 2u);
  // The middle screen B was never visible, so it logs nothing; only the leaving top and the
  // returning root do.
  EXPECT_EQ(log, (Log{"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}));
  EXPECT_EQ(popped[0]->navigationController(), nullptr);
}

TEST_F(NavigationTest, StackOffScreenChangesWithoutEvents) {
  auto nav = std::make_shared<NavigationController>(screen("A"));
  // Off screen even an animated push runs no lifecycle and loads nothing; attaching to the window
  // then loads and shows only the top screen.
  nav->pushViewController(screen("B"), true);
  EXPECT_TRUE(log.empty());
  driver.window().setRootViewController(nav);
  EXPECT_EQ(log, (Log{"B.load", "B.willAppear", "B.didAppear"}));
}

TEST_F(NavigationTest, BarShowsBackTitleTitleAndItems) {
  auto nav = std::make_shared<NavigationController>(screen("First"));
  driver.window().setRootViewController(nav);
  auto second = screen("Second");
  second->navigationItem().setRightBarButtonItem(BarButtonItem::withTitle("Edit", [] {}));
  nav->pushViewController(second, false);
  auto& bar = nav->navigationBar();
  ASSERT_NE(bar.leftView(), nullptr);
  EXPECT_EQ(bar.leftView()->displayedText(), "First");
  EXPECT_EQ(bar.titleView()->displayedText(), "Second");
  EXPECT_EQ(bar.rightView()->displayedText(), "Edit");
  // The left view pops with animation, so the stack is checked only after 0.4 seconds have passed.
  driver.tap(*bar.leftView());
  driver.advance(0.4);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  nav->setNavigationBarHidden(true);
  EXPECT_TRUE(bar.hidden());
  // With the bar hidden the top screen takes the whole 460 points.
  EXPECT_EQ(nav->topViewController()->view()->frame(), Rect(0, 0, 320, 460));
}

TEST_F(NavigationTest, BackButtonHasItsLookAndPopsAnimated) {
  auto nav = std::make_shared<NavigationController>(screen("A"));
  driver.window().setRootViewController(nav);
  auto detail = screen("B");
  nav->pushViewController(detail, false);
  auto button = BackButton::install(*detail);
  EXPECT_EQ(button->frame().size, (Size{54, 30}));
  EXPECT_EQ(button->currentBackgroundImage().resourceName, "hometabs_icon_b_n.png");
  EXPECT_EQ(button->currentTitle(), "返回");
  EXPECT_EQ(button->titleFont(), Font::boldSystem(14));
  EXPECT_EQ(nav->navigationBar().leftView(), button.get());
  log.clear();
  driver.tap(*button);
  // The pop shortens the stack at once, while the did-events wait for the clock.
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(log, (Log{"B.willDisappear", "A.willAppear"})) << "animated: the pop ends with the clock";
  driver.advance(0.35);
  EXPECT_EQ(log.back(), "A.didAppear");
}

TEST_F(NavigationTest, ModalPresentationHidesAndRestoresThePresenter) {
  auto nav = std::make_shared<NavigationController>(screen("A"));
  driver.window().setRootViewController(nav);
  log.clear();
  auto modal = screen("M");
  nav->topViewController()->presentModalViewController(modal, true);
  // The presenting controller is the navigation container, not the screen whose method was called.
  EXPECT_EQ(modal->presentingViewController(), nav.get());
  // The final frame, just below the 20-point status bar, is set at once, before the slide ends.
  EXPECT_EQ(modal->view()->frame().y(), 20) << "the model holds the final frame";
  driver.advance(0.5);
  EXPECT_EQ(log, (Log{"A.willDisappear", "M.load", "M.willAppear", "A.didDisappear", "M.didAppear"}));
  log.clear();
  modal->dismissModalViewController(false);
  // A dismiss without animation logs all four events at once.
  EXPECT_EQ(log, (Log{"M.willDisappear", "A.willAppear", "M.didDisappear", "A.didAppear"}));
  EXPECT_EQ(nav->modalViewController(), nullptr);
  EXPECT_EQ(modal->view()->superview(), nullptr);
}

TEST_F(NavigationTest, AScreenReleasedWhileItsModalSlidesIsLeftAlone) {
  for (const bool presenting : {true, false}) {
    SCOPED_TRACE(presenting ? "sliding in" : "sliding out");
    log.clear();
    // The last owner lets go of the screen without freeing it and starts an
    // appearance on it, so that the end of the slide, were it to reach the
    // released screen, would show in the log as its didAppear.
    auto storage = std::make_unique<RecordingController>("A", log);
    // The deleter frees nothing, so the screen stays alive in storage until the loop iteration
    // ends and its call on the released screen is sound.
    std::shared_ptr<ViewController> host(storage.get(), [this](ViewController* released) {
      log.push_back("A.released");
      released->beginAppearanceTransition(true, false);
    });
    driver.window().setRootViewController(host);
    auto modal = screen("M");
    host->presentModalViewController(modal, presenting);
    if (!presenting) modal->dismissModalViewController(true);
    host.reset();
    driver.window().setRootViewController(screen("B"));  // while the modal screen slides
    driver.advance(0.5);
    Log afterRelease;
    // Looks at the A-events from the release onward; rfind with position 0 matches only a prefix.
    for (auto e = std::find(log.begin(), log.end(), "A.released"); e != log.end(); ++e) {
      if (e->rfind("A.", 0) == 0) afterRelease.push_back(*e);
    }
    // Only the deleter's own willAppear may follow the release: the slide's end must not reach the
    // screen.
    EXPECT_EQ(afterRelease, (Log{"A.released", "A.willAppear"}));
  }
}

// A full-screen screen that turns with the phone when it is allowed to, and
// logs the rotation calls with the size its view has at each.
class TurningController : public RecordingController {
 public:
  using RecordingController::RecordingController;
  // Tests flip this to make the screen refuse or accept turning.
  bool allow = true;
  std::vector<std::string> calls;
  bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation) override { return allow; }
  void willRotateToInterfaceOrientation(InterfaceOrientation, double) override { note("will"); }
  void willAnimateRotationToInterfaceOrientation(InterfaceOrientation, double) override { note("animate"); }
  void didRotateFromInterfaceOrientation(InterfaceOrientation) override { note("did"); }

 private:
  // Records the view's size at the moment of each call, cut to whole points.
  void note(const std::string& call) {
    calls.push_back(call + " " + std::to_string(int(view()->frame().width())) + "x" +
                    std::to_string(int(view()->frame().height())));
  }
};

TEST_F(NavigationTest, OnlyAScreenOnTopThatAcceptsItTurnsWithThePhone) {
  auto nav = std::make_shared<NavigationController>(screen("A"));
  driver.window().setRootViewController(nav);
  const Rect rootFrame = nav->view()->frame();
  // The navigation root refuses, so the phone turning leaves the window upright.
  driver.rotate(InterfaceOrientation::LandscapeLeft);
  EXPECT_EQ(driver.window().interfaceOrientation(), InterfaceOrientation::Portrait)
      << "screens keep portrait";
  EXPECT_EQ(driver.window().frame(), Rect(0, 0, 320, 480));

  // Presented while the phone lies on its side, it turns once it is shown.
  auto modal = std::make_shared<TurningController>("M", log);
  modal->wantsFullScreenLayout = true;
  nav->topViewController()->presentModalViewController(modal, false);
  EXPECT_EQ(driver.window().interfaceOrientation(), InterfaceOrientation::LandscapeLeft);
  EXPECT_EQ(driver.window().frame(), Rect(0, 0, 480, 320));
  EXPECT_EQ(modal->view()->frame(), Rect(0, 0, 480, 320));
  EXPECT_EQ(nav->view()->frame(), rootFrame) << "the covered screen keeps its layout";
  // The will-call still sees the portrait size; the size has changed by the animate and did calls.
  EXPECT_EQ(modal->calls, (Log{"will 320x480", "animate 480x320", "did 480x320"}));

  // Refused: nothing turns.
  modal->allow = false;
  modal->calls.clear();
  driver.rotate(InterfaceOrientation::Portrait);
  EXPECT_EQ(driver.window().interfaceOrientation(), InterfaceOrientation::LandscapeLeft);
  EXPECT_TRUE(modal->calls.empty());
  modal->allow = true;
  driver.rotate(InterfaceOrientation::LandscapeRight);
  EXPECT_EQ(driver.window().interfaceOrientation(), InterfaceOrientation::LandscapeRight);

  // Dismissed on its side, the screen below turns the window back upright.
  modal->dismissModalViewController(false);
  EXPECT_EQ(driver.window().interfaceOrientation(), InterfaceOrientation::Portrait);
  EXPECT_EQ(driver.window().frame(), Rect(0, 0, 320, 480));
  EXPECT_EQ(nav->view()->frame(), rootFrame);
  EXPECT_EQ(driver.window().statusBar().frame().width(), 320);
}

TEST_F(NavigationTest, TabsForwardLifecycleAndReturnToRootOnSecondTap) {
  auto tabs = std::make_shared<TabBarController>();
  auto first = std::make_shared<NavigationController>(screen("T0"));
  auto second = std::make_shared<NavigationController>(screen("T1"));
  second->hidesBottomBarWhenPushed = false;
  // Only the selected first tab's root loads; the second loads when it is first shown.
  tabs->setViewControllers({first, second});
  driver.window().setRootViewController(tabs);
  EXPECT_EQ(log, (Log{"T0.load", "T0.willAppear", "T0.didAppear"}));

  log.clear();
  tabs->userSelectTab(1);
  EXPECT_EQ(tabs->selectedIndex(), 1);
  EXPECT_EQ(log, (Log{"T0.willDisappear", "T1.load", "T1.willAppear", "T0.didDisappear", "T1.didAppear"}));

  auto detail = screen("D");
  // The pushed screen hides the tab bar, not its container, whose own flag is set off.
  detail->hidesBottomBarWhenPushed = true;
  second->pushViewController(detail, false);
  EXPECT_TRUE(tabs->tabBarEffectivelyHidden());
  EXPECT_EQ(second->view()->frame().height(), 460);
  // Tapping the selected tab again pops its stack to the root with animation, so the check waits
  // 0.4 seconds.
  tabs->userSelectTab(1);  // the selected tab again: back to its first screen
  driver.advance(0.4);
  EXPECT_EQ(second->viewControllers().size(), 1u);
  EXPECT_FALSE(tabs->tabBarEffectivelyHidden());
  // The tab bar is back, so its 49 points come off the 460: 411.
  EXPECT_EQ(second->view()->frame().height(), 460 - 49);

  tabs->setTabBarHidden(true);
  EXPECT_TRUE(tabs->tabBar().hidden());
  EXPECT_EQ(second->view()->frame().height(), 460);
}

TEST_F(NavigationTest, FullHeightScreenHidesTheTabBarWhileShown) {
  auto tabs = std::make_shared<TabBarController>();
  auto nav = std::make_shared<NavigationController>(screen("home"));
  tabs->setViewControllers({nav});
  // Without this call the tab controller does not react to the hide and show notifications.
  tabs->listenForTabNotifications();
  driver.window().setRootViewController(tabs);
  std::vector<std::string> posted;
  // The posted vector's address is the observer key, and the lambda records each name in the order
  // posted.
  for (auto* name : {kHiddenTabNotification, kShowTabNotification})
    NotificationCenter::defaultCenter().addObserver(&posted, name,
                                                    [&](const Notification& n) { posted.push_back(n.name); });

  auto detail = std::make_shared<FullScreenController>();
  nav->pushViewController(detail, true);
  // The full-screen screen posts HiddenTab as it starts to appear, before the push's animation
  // ends.
  EXPECT_EQ(posted, (std::vector<std::string>{"HiddenTab"})) << "on will-appear";
  EXPECT_TRUE(tabs->tabBar().hidden());
  driver.advance(0.35);
  nav->popViewController(true);
  // The pop animation is still running, so ShowTab has not been posted and the bar stays hidden
  // until the screen has disappeared.
  EXPECT_EQ(posted.size(), 1u) << "not before it has disappeared";
  EXPECT_TRUE(tabs->tabBar().hidden());
  driver.advance(0.35);
  EXPECT_EQ(posted, (std::vector<std::string>{"HiddenTab", "ShowTab"}));
  EXPECT_FALSE(tabs->tabBar().hidden());
}
