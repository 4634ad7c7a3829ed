/*
 * Drives the photo viewer screen through a Qt shell window with mouse and key events, then checks
 * the model views those events reached. Each test writes plain PNG pictures into the context's
 * home folder, presents the viewer modally over an empty host controller and settles the driver.
 * Only then does it build a shell at twice the model scale, so the window's peers mirror a screen
 * already laid out. Points are given in model units and multiplied by the scale before delivery,
 * and the driver's settle runs whatever a drag or zoom set moving.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>

#include "platform/Bitmap.h"
#include "platform/testing/TestContext.h"
#include "qt/QtShell.h"
#include "qt/QtWindow.h"
#include "screens/guide/WDRPhotoViewController.h"
#include "ui/ScrollView.h"
#include "ui/Window.h"
#include "ui/testing/Driver.h"

namespace {

// Pixels per model point, shared by the shell and sendMouse; if the two differed, model point
// (250, 240) would not land at window pixel (500, 480).
constexpr double kScale = 2.0;

// Delivers one mouse event synchronously; `button` is the button that changed and `held` the
// buttons down after the event, so a press holds left, a move changes none and a release holds
// none.
void sendMouse(QWidget& window, QEvent::Type type, ui::Point p, Qt::MouseButton button,
               Qt::MouseButtons held) {
  const QPointF at(p.x * kScale, p.y * kScale);
  // The global position comes from the window's own mapping, so handlers reading either coordinate
  // see the same point.
  QMouseEvent event(type, at, window.mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(&window, &event);
}

class QtPhotoViewerTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};

  // Writes a uniform 640 by 480 picture, every one of its 640·480·4 bytes set to 90, and returns
  // its path for PhotoArguments.
  std::string picture(const std::string& name) {
    const auto path = (context.context().home / name).string();
    platform::Bitmap bitmap{640, 480, std::vector<std::uint8_t>(640 * 480 * 4, 90)};
    auto bytes = platform::encodePng(bitmap);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

TEST_F(QtPhotoViewerTest, AMouseDragTurnsThePageAndADoubleClickZoomsIn) {
  wandora::PhotoArguments args;
  args.pictures = {picture("a.png"), picture("b.png"), picture("c.png")};
  // The viewer needs a controller to be presented from, so a bare ViewController serves as the
  // window's root.
  auto host = std::make_shared<ui::ViewController>();
  driver.window().setRootViewController(host);
  host->presentModalViewController(std::make_shared<wandora::WDRPhotoViewController>(args), false);
  driver.settle();
  qt::QtShell shell(kScale);
  shell.pump();
  auto& window = shell.window();

  // The pager is the first view found with pagingEnabled set, the scroll view that moves between
  // pictures.
  auto* pager = static_cast<ui::ScrollView*>(driver.find([](ui::View& v) {
    auto* scroll = dynamic_cast<ui::ScrollView*>(&v);
    return scroll && scroll->pagingEnabled;
  }));
  ASSERT_NE(pager, nullptr);
  // A leftward drag from x 250 to 120 in 10-point moves, so the pager sees a continuous drag
  // rather than a single jump.
  sendMouse(window, QEvent::MouseButtonPress, {250, 240}, Qt::LeftButton, Qt::LeftButton);
  for (double x = 240; x >= 120; x -= 10)
    sendMouse(window, QEvent::MouseMove, {x, 241}, Qt::NoButton, Qt::LeftButton);
  sendMouse(window, QEvent::MouseButtonRelease, {120, 241}, Qt::LeftButton, Qt::NoButton);
  driver.settle();
  EXPECT_EQ(pager->currentPage(), 1) << "the drag turned to the second picture";

  // The page on screen is the picture scroll view whose left edge lies within the pager's visible
  // span, measured from its content offset.
  auto* page = static_cast<ui::ScrollView*>(driver.find([&](ui::View& v) {
    return v.className() == std::string("WDRImageScrollView") && v.frame().x() > pager->contentOffset().x &&
           v.frame().x() < pager->contentOffset().x + pager->bounds().width();
  }));
  ASSERT_NE(page, nullptr);
  const double fitted = page->zoomScale();
  // The press and release before the double-click event follow the order in which Qt itself
  // delivers a double click: press, release, double-click, release.
  sendMouse(window, QEvent::MouseButtonPress, {160, 240}, Qt::LeftButton, Qt::LeftButton);
  sendMouse(window, QEvent::MouseButtonRelease, {160, 240}, Qt::LeftButton, Qt::NoButton);
  sendMouse(window, QEvent::MouseButtonDblClick, {160, 240}, Qt::LeftButton, Qt::LeftButton);
  sendMouse(window, QEvent::MouseButtonRelease, {160, 240}, Qt::LeftButton, Qt::NoButton);
  driver.settle();
  EXPECT_GT(page->zoomScale(), fitted * 2) << "a double click zooms in about the pointer";
}

TEST_F(QtPhotoViewerTest, CtrlArrowsTurnTheWindowAndTheViewerPagesOnItsSide) {
  wandora::PhotoArguments args;
  args.pictures = {picture("a.png"), picture("b.png")};
  auto host = std::make_shared<ui::ViewController>();
  driver.window().setRootViewController(host);
  host->presentModalViewController(std::make_shared<wandora::WDRPhotoViewController>(args), false);
  driver.settle();
  qt::QtShell shell(kScale);
  shell.pump();
  auto& window = shell.window();
  // Each key press is followed by advancing the driver by the full rotation time and pumping, so
  // the window has finished turning and been resized before anything is checked.
  auto press = [&](Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(&window, &event);
    driver.advance(ui::Window::kRotationSeconds);
    shell.pump();
  };

  press(Qt::Key_Left);
  // 960 by 640 is the 320 by 480 model turned on its side, at scale 2.
  EXPECT_EQ(window.size(), QSize(960, 640));
  auto* pager = static_cast<ui::ScrollView*>(driver.find([](ui::View& v) {
    auto* scroll = dynamic_cast<ui::ScrollView*>(&v);
    return scroll && scroll->pagingEnabled;
  }));
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->bounds().width(), 500);
  // A drag across the wide screen turns the page.
  sendMouse(window, QEvent::MouseButtonPress, {400, 160}, Qt::LeftButton, Qt::LeftButton);
  for (double x = 390; x >= 200; x -= 10)
    sendMouse(window, QEvent::MouseMove, {x, 161}, Qt::NoButton, Qt::LeftButton);
  sendMouse(window, QEvent::MouseButtonRelease, {200, 161}, Qt::LeftButton, Qt::NoButton);
  driver.settle();
  EXPECT_EQ(pager->currentPage(), 1);

  // Ctrl+Up turns the window back upright, and the viewer must keep the page it had reached.
  press(Qt::Key_Up);
  EXPECT_EQ(window.size(), QSize(640, 960));
  EXPECT_EQ(pager->currentPage(), 1) << "still the second picture upright";
}

}  // namespace
