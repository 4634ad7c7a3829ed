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
#include "ui/Alert.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/MapView.h"
#include "ui/ScrollView.h"
#include "ui/SegmentedControl.h"
#include "ui/Slider.h"
#include "ui/TableView.h"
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

void click(QWidget& window, Point p) {
  press(window, p);
  release(window, p);
}

// A held mouse drawn from one point to another in small steps.
void drawMouse(QWidget& window, Point from, Point to) {
  press(window, from);
  for (int step = 1; step <= 10; ++step)
    moveHeld(window, {from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10});
  release(window, to);
}

Point centreOf(View& view) {
  const Rect f = view.frameInWindow();
  return {f.midX(), f.midY()};
}

// Rows that may be deleted (all but "fixed"), recording deletions.
struct DeletableRows : TableViewDataSource, TableViewDelegate {
  std::vector<std::string> rows{"断桥残雪", "fixed", "雷峰塔"};
  std::vector<std::string> deleted;
  int numberOfRows(TableView&, int) override { return static_cast<int>(rows.size()); }
  std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath path) override {
    auto cell = make<TableViewCell>();
    cell->textLabel().setText(rows[static_cast<std::size_t>(path.row)]);
    return cell;
  }
  bool canEditRow(TableView&, IndexPath path) override {
    return rows[static_cast<std::size_t>(path.row)] != "fixed";
  }
  void commitEditingStyle(TableView& table, EditingStyle, IndexPath path) override {
    deleted.push_back(rows[static_cast<std::size_t>(path.row)]);
    rows.erase(rows.begin() + path.row);
    table.deleteRows({path});
  }
};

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
  // A plain pin is painted by the map at its frame: the frame follows.
  const Rect shown = pin->frameInWindow();
  EXPECT_NEAR(shown.x(), before.x() - 50, 0.51) << "the pin follows the pointer";
  EXPECT_NEAR(shown.y(), before.y() + 40, 0.51);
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

TEST_F(QtWindowInputTest, ASidewaysDragAcrossATableRowShowsItsDeleteButtonWhichDeletesTheRow) {
  auto table = make<TableView>(Rect(0, 20, 320, 300));
  DeletableRows rows;
  table->setDataSource(&rows);
  table->setDelegate(&rows);
  driver.window().addSubview(table);
  qt::QtShell shell(kScale);
  shell.pump();
  auto& window = shell.window();

  // A row that may not be deleted offers nothing.
  drawMouse(window, {240, 20 + 44 + 22}, {120, 20 + 44 + 22});
  EXPECT_FALSE(table->rowShowingDelete().has_value());

  // The first row, swiped from right to left: its delete button appears.
  drawMouse(window, {240, 42}, {120, 43});
  ASSERT_EQ(table->rowShowingDelete(), (IndexPath{0, 0}));
  auto* cell = table->cellForRow(IndexPath{0, 0});
  ASSERT_NE(cell, nullptr);
  View* button = cell->deleteConfirmationButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->displayedText(), "删除");
  shell.pump();
  ASSERT_NE(window.peerFor(*button), nullptr) << "the window draws the button";
  EXPECT_TRUE(window.peerFor(*button)->isVisibleTo(&window));
  EXPECT_EQ(table->contentOffset().y, 0) << "a sideways drag does not scroll the list";

  // A click on the button deletes the row.
  click(window, centreOf(*button));
  EXPECT_EQ(rows.deleted, (std::vector<std::string>{"断桥残雪"}));
  EXPECT_FALSE(table->rowShowingDelete().has_value());

  // A short sideways twitch is no swipe, and a swipe while a button shows
  // puts it away.
  drawMouse(window, {240, 86}, {228, 86});
  EXPECT_FALSE(table->rowShowingDelete().has_value());
  drawMouse(window, {240, 86}, {120, 86});
  ASSERT_EQ(table->rowShowingDelete(), (IndexPath{0, 1}));
  drawMouse(window, {240, 86}, {120, 86});
  EXPECT_FALSE(table->rowShowingDelete().has_value());
  EXPECT_EQ(rows.rows.size(), 2u);
}

TEST_F(QtWindowInputTest, ClicksChooseASegmentAndPressAnAlertButtonAndADragMovesASlider) {
  auto segments = make<SegmentedControl>(std::vector<std::string>{"攻略点评", "热点点评"});
  segments->setFrame(Rect(80, 30, 160, 31));
  std::vector<int> chosen;
  segments->addTarget(ControlEvent::ValueChanged, [&](Control& c) {
    chosen.push_back(static_cast<SegmentedControl&>(c).selectedSegmentIndex());
  });
  auto slider = make<Slider>(Rect(20, 100, 200, 23));
  driver.window().addSubview(segments);
  driver.window().addSubview(slider);
  qt::QtShell shell(kScale);
  shell.pump();
  auto& window = shell.window();

  click(window, {200, 45});
  EXPECT_EQ(chosen, (std::vector<int>{1})) << "the right half is the second segment";

  drawMouse(window, {20, 111}, {170, 111});
  EXPECT_NEAR(slider->value(), 0.75, 1e-9) << "the thumb follows the pointer";

  std::vector<int> pressed;
  auto alert =
      std::make_shared<Alert>("温馨提示", "删除成功", nullptr, "取消", std::vector<std::string>{"确定"});
  alert->onButton = [&](int index) { pressed.push_back(index); };
  alert->show();
  shell.pump();
  View* ok = nullptr;
  for (View* v : driver.findAll([](View& v) { return v.displayedText() == "确定"; }))
    ok = v;
  ASSERT_NE(ok, nullptr);
  click(window, centreOf(*ok));
  EXPECT_EQ(pressed, (std::vector<int>{1}));
  EXPECT_EQ(driver.alert(), nullptr);
}

TEST_F(QtWindowInputTest, AClickOnAMarkerSelectsItsAnnotation) {
  auto map = make<MapView>(Rect(0, 20, 320, 300));
  map->setRegion(CoordinateRegion{{30.25, 120.16}, {0.02, 0.02}});
  auto spot = std::make_shared<Annotation>();
  spot->coordinate = {30.255, 120.155};
  spot->title = "断桥残雪";
  map->addAnnotation(spot);
  driver.window().addSubview(map);
  qt::QtShell shell(kScale);
  shell.pump();
  auto* marker = map->viewForAnnotation(*spot);
  ASSERT_NE(marker, nullptr);
  click(shell.window(), centreOf(*marker));
  driver.advance(TouchGesture::kDoubleTapSeconds + 0.1);  // the map waits to see if a second click follows
  EXPECT_EQ(map->selectedAnnotation(), spot);
}

TEST_F(QtWindowInputTest, APictureButtonIsNamedToScreenReadersByItsAccessibilityName) {
  auto news = make<Button>(Rect(10, 30, 30, 30));
  news->setImage(Image::named("032304.png"));
  news->setAccessibilityLabel("最新消息");
  auto titled = make<Button>(Rect(60, 30, 60, 30));
  titled->setTitle("返回");
  driver.window().addSubview(news);
  driver.window().addSubview(titled);
  qt::QtShell shell(kScale);
  shell.pump();
  EXPECT_EQ(shell.window().peerFor(*news)->accessibleName(), "最新消息");
  EXPECT_EQ(shell.window().peerFor(*titled)->accessibleName(), "返回") << "a titled one by its title";
}
