/*
 * Tests for how the window routes touches and for the modal pieces it shows. Covered here are hit
 * testing through hidden, transparent, inert and scrolled views, pinch zoom with its limits, alert
 * and action sheet button numbering, and the debug check against touching a view off the interface
 * thread. Each test drives input through the driver on a fresh test context.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ui/ActionSheet.h"
#include "ui/Alert.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/testing/Driver.h"

using namespace ui;

class WindowInputTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
};

TEST_F(WindowInputTest, HitTestingSkipsHiddenTransparentAndInertViews) {
  auto under = make<Button>(Rect(0, 100, 320, 100));
  auto over = make<View>(Rect(0, 100, 320, 100));
  over->setBackgroundColor(kWhite);
  driver.window().addSubview(under);
  driver.window().addSubview(over);
  EXPECT_EQ(driver.window().hitTest(Point{10, 150}), over.get());
  // All three properties are reset before each change, so each case makes the top view ignore
  // touches on its own.
  for (auto change :
       std::vector<std::function<void()>>{[&] { over->setHidden(true); }, [&] { over->setAlpha(0); },
                                          [&] { over->setUserInteractionEnabled(false); }}) {
    over->setHidden(false);
    over->setAlpha(1);
    over->setUserInteractionEnabled(true);
    change();
    EXPECT_EQ(driver.window().hitTest(Point{10, 150}), under.get());
  }
  // A child of a scrolled view is hit where it is shown.
  auto scroll = make<ScrollView>(Rect(0, 300, 320, 100));
  auto inner = make<Button>(Rect(0, 150, 320, 50));
  scroll->addSubview(inner);
  driver.window().addSubview(scroll);
  // The inner button sits at y 150 in the content. With an offset of 120 it is shown from 300 +
  // 150 − 120 = 330 to 380 in the window, so y 340 hits it.
  scroll->setContentOffset(Point{0, 120});
  EXPECT_EQ(driver.window().hitTest(Point{10, 340}), inner.get());
}

TEST_F(WindowInputTest, PinchZoomsTheDelegatesViewWithinTheLimits) {
  struct Zoom : ScrollViewDelegate {
    std::shared_ptr<View> photo = make<View>(Rect(0, 0, 320, 240));
    int zooms = 0;
    View* viewForZooming(ScrollView&) override { return photo.get(); }
    void scrollViewDidZoom(ScrollView&) override { ++zooms; }
  } zoom;
  auto viewer = make<ScrollView>(Rect(0, 20, 320, 460));
  viewer->addSubview(zoom.photo);
  viewer->minimumZoomScale = 1;
  viewer->maximumZoomScale = 3;
  viewer->setDelegate(&zoom);
  // A zoom of 2 scales the photo's 320×240 frame to 640×480.
  viewer->userZoom(2);
  EXPECT_EQ(zoom.photo->frame().size, (Size{640, 480}));
  // The request for 10 is clamped to the maximum of 3, which gives 960×720.
  viewer->userZoom(10);
  EXPECT_DOUBLE_EQ(viewer->zoomScale(), 3);
  EXPECT_EQ(zoom.photo->frame().size, (Size{960, 720}));
  // 3 is already the current scale, so no zoom event is sent and the count stays at 2.
  viewer->userZoom(3);
  EXPECT_EQ(zoom.zooms, 2) << "no event without a change";
}

TEST_F(WindowInputTest, AlertButtonsHaveIndicesTagsAndCoverTheScreen) {
  struct Delegate : AlertDelegate {
    std::vector<std::string> got;
    void clickedButtonAtIndex(Alert& a, int i) override {
      got.push_back(std::to_string(a.tag) + ":" + std::to_string(i));
    }
    void didDismissWithButtonIndex(Alert&, int i) override {
      got.push_back("dismissed:" + std::to_string(i));
    }
  } delegate;
  int taps = 0;
  auto button = make<Button>(Rect(0, 400, 320, 60));
  button->addTarget(ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
  // Inserted low among the window's views, so the alert covers it.
  driver.window().insertSubview(button, 1);

  auto alert = std::make_shared<Alert>("温馨提示", "您的网络未链接，当前为离线模式", &delegate, "取消",
                                       std::vector<std::string>{"确定", "重试"});
  alert->tag = 3;
  alert->show();
  // The cancel button comes first at index 0; the other titles follow from index 1.
  EXPECT_EQ(alert->cancelButtonIndex(), 0);
  EXPECT_EQ(alert->buttonTitleAt(2), "重试");
  EXPECT_EQ(driver.alert(), alert.get());
  EXPECT_NE(driver.findByText("您的网络未链接，当前为离线模式"), nullptr);
  driver.tapAt(Point{160, 430});
  EXPECT_EQ(taps, 0) << "the alert is modal";
  driver.tapText("确定");  // a real tap on the alert's button
  // The delegate receives the alert's tag and the button index, first for the click and then for
  // the dismissal.
  EXPECT_EQ(delegate.got, (std::vector<std::string>{"3:1", "dismissed:1"}));
  EXPECT_EQ(driver.alert(), nullptr);
  driver.tapAt(Point{160, 430});
  EXPECT_EQ(taps, 1);
}

TEST_F(WindowInputTest, ActionSheetOrdersDestructiveOthersCancel) {
  int picked = -1;
  auto sheet = std::make_shared<ActionSheet>("分享到", nullptr, "取消", "删除",
                                             std::vector<std::string>{"新浪微博", "腾讯微博"});
  sheet->onButton = [&](int i) { picked = i; };
  sheet->show();
  // The destructive button comes first, then the other titles, then cancel: 删除 is 0, the two
  // others are 1 and 2, and cancel is 3.
  EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
  EXPECT_EQ(sheet->cancelButtonIndex(), 3);
  driver.pickActionSheetButton("腾讯微博");
  EXPECT_EQ(picked, 2);
  EXPECT_EQ(driver.actionSheet(), nullptr);
}

#ifndef NDEBUG
// Debug builds stop when a view is touched off the interface thread.
TEST(ThreadCheckDeathTest, TouchingAViewFromAWorkerStops) {
  // The "threadsafe" style re-runs the test binary for the death check, which is what gtest needs
  // when a test starts threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        platform::testing::TestContext context;
        auto view = make<View>();
        std::thread([&] { view->setTag(1); }).join();
      },
      "interface thread");
}
#endif
