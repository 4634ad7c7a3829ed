#include <gtest/gtest.h>

#include <QImage>
#include <numbers>
#include <vector>

#include "qt/PushOverlay.h"
#include "qt/QtShell.h"
#include "qt/QtWindow.h"
#include "qt/ViewPeer.h"
#include "ui/Animation.h"
#include "ui/Window.h"
#include "ui/testing/Driver.h"

using namespace ui;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

bool isRed(QColor c) {
  return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}
bool isBlue(QColor c) {
  return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

}  // namespace

// A blue 100 x 50 box at (40, 60) with a red 20 x 10 corner piece at its
// top left, shown at 2 pixels per point.
class PeerPresentationTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  std::shared_ptr<View> box = make<View>(Rect(40, 60, 100, 50));
  std::shared_ptr<View> corner = make<View>(Rect(0, 0, 20, 10));

  void SetUp() override {
    box->setBackgroundColor(kBlue);
    corner->setBackgroundColor(kRed);
    box->addSubview(corner);
    driver.window().addSubview(box);
  }
};

TEST_F(PeerPresentationTest, ScaleAndRotationActAboutTheCentreOnTheViewAndItsSubviews) {
  qt::QtShell shell;
  shell.pump();
  auto& window = shell.window();
  auto* boxPeer = window.peerFor(*box);
  auto* cornerPeer = window.peerFor(*corner);
  ASSERT_TRUE(boxPeer && cornerPeer);
  EXPECT_EQ(boxPeer->geometry(), QRect(80, 120, 200, 100)) << "untransformed: frame times the scale";

  box->setScale(2);
  shell.pump();
  // Twice as large about the centre (180, 170) px; the corner piece stays in the corner.
  EXPECT_EQ(boxPeer->geometry(), QRect(-20, 70, 400, 200));
  EXPECT_EQ(cornerPeer->geometry(), QRect(0, 0, 80, 40));
  QImage picture = window.grab().toImage();
  EXPECT_TRUE(isRed(picture.pixelColor(40, 90)));
  EXPECT_TRUE(isBlue(picture.pixelColor(300, 250))) << "drawn past the frame";

  // A quarter turn clockwise: the corner piece goes to the top right.
  box->setScale(1);
  box->setRotation(std::numbers::pi / 2);
  shell.pump();
  EXPECT_EQ(boxPeer->geometry(), QRect(130, 70, 100, 200));
  EXPECT_EQ(cornerPeer->geometry(), QRect(80, 0, 20, 40));
  picture = window.grab().toImage();
  EXPECT_TRUE(isRed(picture.pixelColor(220, 90)));
  EXPECT_TRUE(isBlue(picture.pixelColor(140, 90)));
  EXPECT_TRUE(isBlue(picture.pixelColor(180, 260))) << "the turned box reaches below its frame";

  box->setRotation(0);
  shell.pump();
  EXPECT_EQ(boxPeer->geometry(), QRect(80, 120, 200, 100));
  EXPECT_EQ(cornerPeer->geometry(), QRect(0, 0, 40, 20));
}

TEST_F(PeerPresentationTest, AScaleAnimationIsShownAsItRuns) {
  qt::QtShell shell;
  box->setScale(0.001);
  shell.pump();
  auto* boxPeer = shell.window().peerFor(*box);
  ASSERT_NE(boxPeer, nullptr);
  EXPECT_LE(boxPeer->width(), 1);
  Animator::current().animate(
      1.0, [&] { box->setScale(1.0); }, {}, AnimationOptions{0, AnimationCurve::Linear});
  shell.pump();
  driver.advance(0.5);
  shell.pump();
  EXPECT_NEAR(boxPeer->width(), 100, 1) << "half way";
  EXPECT_NEAR(boxPeer->geometry().center().x(), 180, 1) << "about the centre";
  EXPECT_NEAR(shell.window().peerFor(*corner)->width(), 20, 1) << "the subviews scale with it";
  driver.advance(0.6);
  shell.pump();
  EXPECT_EQ(boxPeer->geometry(), QRect(80, 120, 200, 100));
}

TEST_F(PeerPresentationTest, APushSlidesTheNewFaceInFromItsSide) {
  corner->removeFromSuperview();
  box->setBackgroundColor(kRed);
  struct Case {
    ViewTransition kind;
    QPoint first, second;  // points in the overlay on the side the new face comes from, and the other
  };
  const std::vector<Case> cases = {
      {ViewTransition::PushFromRight, QPoint(150, 50), QPoint(50, 50)},
      {ViewTransition::PushFromLeft, QPoint(50, 50), QPoint(150, 50)},
      {ViewTransition::PushFromBottom, QPoint(100, 75), QPoint(100, 25)},
      {ViewTransition::PushFromTop, QPoint(100, 25), QPoint(100, 75)},
  };
  qt::QtShell shell;
  shell.pump();
  auto& window = shell.window();
  for (const auto& c : cases) {
    const Color before = box->backgroundColor(), after = before == kRed ? kBlue : kRed;
    Animator::current().transition(*box, c.kind, 1.0, [&] { box->setBackgroundColor(after); });
    shell.pump();
    auto* overlay = dynamic_cast<qt::PushOverlay*>(window.transitionOverlayFor(*box));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->geometry(), window.peerFor(*box)->geometry());
    driver.advance(0.5);
    shell.pump();
    const QImage picture = overlay->grab().toImage();
    const auto colourOf = [](const Color& colour) { return colour == kRed ? "red" : "blue"; };
    const auto named = [&](QColor pixel) { return isRed(pixel) ? "red" : isBlue(pixel) ? "blue" : "other"; };
    EXPECT_STREQ(named(picture.pixelColor(c.first)), colourOf(after)) << "the new face comes in";
    EXPECT_STREQ(named(picture.pixelColor(c.second)), colourOf(before)) << "the old face goes out";
    driver.advance(0.6);
    shell.pump();
    EXPECT_EQ(window.transitionOverlayFor(*box), nullptr) << "removed at the end";
  }
}
