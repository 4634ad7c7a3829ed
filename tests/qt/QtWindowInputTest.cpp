#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <optional>
#include <vector>

#include "platform/Clock.h"
#include "qt/QtShell.h"
#include "qt/QtWindow.h"
#include "qt/ViewPeer.h"
#include "ui/ImageView.h"
#include "ui/MapView.h"
#include "ui/ScrollView.h"
#include "ui/Window.h"
#include "ui/testing/Driver.h"

using namespace ui;

namespace {

constexpr double kScale = 2.0;

QPointF pixels(Point windowPoint) {
  return QPointF(windowPoint.x * kScale, windowPoint.y * kScale);
}

// Sends a real mouse event to the window, as the platform delivers it.
void sendMouse(QWidget& window, QEvent::Type type, Point windowPoint, Qt::MouseButton button,
               Qt::MouseButtons held) {
  const QPointF at = pixels(windowPoint);
  QMouseEvent event(type, at, window.mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(&window, &event);
}

void press(QWidget& window, Point p) {
  sendMouse(window, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
}
void moveHeld(QWidget& window, Point p) {
  sendMouse(window, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
}
void release(QWidget& window, Point p) {
  sendMouse(window, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

void ctrlWheel(QWidget& window, Point p, int angle) {
  const QPointF at = pixels(p);
  QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&window, &wheel);
}

struct Zooming : ScrollViewDelegate {
  View* content = nullptr;
  View* viewForZooming(ScrollView&) override { return content; }
};

}  // namespace

class QtWindowInputTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
};

TEST_F(QtWindowInputTest, APressMoveReleaseOnAPagingScrollViewIsOneDragThatTurnsThePage) {
  auto pager = make<ScrollView>(Rect(0, 20, 320, 200));
  pager->pagingEnabled = true;
  pager->setContentSize(Size{960, 200});
  driver.window().addSubview(pager);
  qt::QtShell shell(kScale);
  shell.pump();
  auto& window = shell.window();

  // The finger moves 100 points to the left in small steps, as a mouse does.
  press(window, {250, 120});
  for (double x = 240; x >= 150; x -= 10)
    moveHeld(window, {x, 121});
  EXPECT_NEAR(pager->contentOffset().x, 100, 0.5) << "the content follows the finger while it is down";
  release(window, {150, 121});
  EXPECT_EQ(pager->contentOffset().x, 320) << "letting go settles on the next page";
  EXPECT_EQ(pager->currentPage(), 1);

  // A short drag back (less than a sixth of a page) snaps back to the page.
  press(window, {100, 120});
  for (double x = 110; x <= 140; x += 10)
    moveHeld(window, {x, 120});
  release(window, {140, 120});
  EXPECT_EQ(pager->contentOffset().x, 320);

  // A drag cut off by the window losing the mouse ends as cancelled: the
  // content does not stay where the finger left it.
  press(window, {250, 120});
  for (double x = 240; x >= 200; x -= 10)
    moveHeld(window, {x, 120});
  EXPECT_FALSE(pager->contentOffset().x == 320);
  QEvent ungrab(QEvent::UngrabMouse);
  QApplication::sendEvent(&window, &ungrab);
  EXPECT_FALSE(driver.window().isDraggingTouch());
  EXPECT_EQ(pager->contentOffset().x, 320) << "settled back on its page";
}

TEST_F(QtWindowInputTest, ALongPressOnTheMapYieldsTheCoordinateUnderThePointer) {
  // Long presses are timed by the model's clock, which is the real one in the app.
  context.context().clock = std::make_shared<platform::RealClock>();
  auto map = make<MapView>(Rect(0, 20, 320, 300));
  map->setRegion(CoordinateRegion{{30.25, 120.16}, {0.02, 0.02}});
  std::vector<Point> pressedAt;
  map->setLongPressAtHandler([&](Point local) { pressedAt.push_back(local); });
  driver.window().addSubview(map);
  qt::QtShell shell(kScale);
  shell.pump();
  auto& window = shell.window();

  const Point pointer{80, 70};  // window points, away from the map's centre
  press(window, pointer);
  release(window, pointer);
  EXPECT_TRUE(pressedAt.empty()) << "a quick click is not a long press";

  press(window, pointer);
  QTest::qWait(650);
  release(window, pointer);
  ASSERT_EQ(pressedAt.size(), 1u);
  const Point local = pressedAt.front();
  EXPECT_NEAR(local.x, 80, 0.01);
  EXPECT_NEAR(local.y, 50, 0.01) << "in the map's own points";
  const Coordinate under = map->convertPointToCoordinate(local);
  EXPECT_GT(under.latitude, 30.25) << "above the centre is north";
  EXPECT_LT(under.longitude, 120.16) << "left of the centre is west";
  const Point back = map->convertCoordinateToPoint(under);
  EXPECT_NEAR(back.x, local.x, 0.01);
  EXPECT_NEAR(back.y, local.y, 0.01);
}

TEST_F(QtWindowInputTest, CtrlWheelPinchesAZoomableScrollViewAndPlainWheelScrolls) {
  auto scroll = make<ScrollView>(Rect(0, 20, 320, 300));
  auto photo = make<ImageView>(Rect(0, 0, 320, 300));
  scroll->addSubview(photo);
  scroll->setContentSize(Size{320, 300});
  scroll->minimumZoomScale = 1.0;
  scroll->maximumZoomScale = 3.0;
  Zooming zooming;
  zooming.content = photo.get();
  scroll->setDelegate(&zooming);
  driver.window().addSubview(scroll);
  qt::QtShell shell(kScale);
  shell.pump();
  auto& window = shell.window();

  ctrlWheel(window, {160, 170}, 120);
  EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1.25) << "one notch away spreads the fingers";
  EXPECT_DOUBLE_EQ(photo->frame().width(), 400);
  ctrlWheel(window, {160, 170}, 240);
  EXPECT_NEAR(scroll->zoomScale(), 1.25 * 1.25 * 1.25, 1e-9);
  ctrlWheel(window, {160, 170}, -120);
  EXPECT_NEAR(scroll->zoomScale(), 1.25 * 1.25, 1e-9) << "a notch back pinches";
  ctrlWheel(window, {160, 170}, -1200);
  EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1.0) << "not below the smallest zoom";
  EXPECT_EQ(scroll->contentOffset().y, 0) << "a pinch does not scroll";
}

TEST_F(QtWindowInputTest, AMouseDragPansTheMapWithThePointerAndCarriesADraggablePin) {
  auto map = make<MapView>(Rect(0, 20, 320, 300));
  map->setRegion(CoordinateRegion{{30.25, 120.16}, {0.02, 0.02}});
  auto spot = std::make_shared<Annotation>();
  spot->coordinate = {30.25, 120.16};
  map->addAnnotation(spot);
  driver.window().addSubview(map);
  AnnotationView* pin = nullptr;
  for (auto& child : map->subviews())
    if (auto* view = dynamic_cast<AnnotationView*>(child.get())) pin = view;
  ASSERT_NE(pin, nullptr);
  pin->draggable = true;
  qt::QtShell shell(kScale);
  shell.pump();
  auto& window = shell.window();

  // The coordinate under the pointer stays under it while the map is dragged.
  const Coordinate grabbed = map->convertPointToCoordinate({60, 80});
  press(window, {60, 100});
  for (int step = 1; step <= 5; ++step)
    moveHeld(window, {60.0 + 20 * step, 100.0 + 20 * step});
  release(window, {160, 200});
  const Point now = map->convertCoordinateToPoint(grabbed);
  EXPECT_NEAR(now.x, 160, 0.5);
  EXPECT_NEAR(now.y, 180, 0.5);

  // The pin is carried by the pointer and dropped at the coordinate under it.
  shell.pump();
  const Rect before = pin->frameInWindow();
  const Point from{before.midX(), before.midY()};
  const Point to{from.x - 50, from.y + 40};
  press(window, from);
  for (int step = 1; step <= 5; ++step)
    moveHeld(window, {from.x - 10 * step, from.y + 8 * step});
  const QPoint shown = window.peerFor(*pin)->mapTo(&window, QPoint(0, 0));
  EXPECT_NEAR(shown.x(), (before.x() - 50) * kScale, 1.01) << "the pin's peer follows the pointer";
  EXPECT_NEAR(shown.y(), (before.y() + 40) * kScale, 1.01);
  release(window, to);
  const Point dropped = map->convertCoordinateToPoint(spot->coordinate);
  EXPECT_NEAR(dropped.x, to.x - map->frame().x() - pin->centerOffset.x, 0.5);
  EXPECT_NEAR(dropped.y, to.y - map->frame().y() - pin->centerOffset.y, 0.5);
  EXPECT_NEAR(map->convertCoordinateToPoint(grabbed).x, 160, 0.5) << "the map stayed where it was";
}

TEST_F(QtWindowInputTest, ADoubleClickOnTheMapZoomsInAboutThePointer) {
  auto map = make<MapView>(Rect(0, 20, 320, 300));
  map->setRegion(CoordinateRegion{{30.25, 120.16}, {0.02, 0.02}});
  driver.window().addSubview(map);
  qt::QtShell shell(kScale);
  shell.pump();
  auto& window = shell.window();
  const double span = map->region().span.longitudeDelta;
  const Coordinate pointed = map->convertPointToCoordinate({80, 50});
  // The platform sends the second press of a double click as a double-click event.
  press(window, {80, 70});
  release(window, {80, 70});
  sendMouse(window, QEvent::MouseButtonDblClick, {80, 70}, Qt::LeftButton, Qt::LeftButton);
  release(window, {80, 70});
  EXPECT_NEAR(map->region().span.longitudeDelta, span / 2, span * 1e-3) << "one level in";
  const Point stays = map->convertCoordinateToPoint(pointed);
  EXPECT_NEAR(stays.x, 80, 0.5);
  EXPECT_NEAR(stays.y, 50, 0.5);
}
