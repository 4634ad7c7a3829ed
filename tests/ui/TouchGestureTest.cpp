/*
 * Tests how window touches turn into gestures, and the driver helpers that carry out user actions.
 * Raw window.touch calls step one finger through its phases. Driver helpers wrap whole gestures
 * and throw when a gesture cannot apply to its target. The cases cover paging and bouncing scroll
 * views with their delegate callbacks, telling taps, double taps and long presses apart by timing,
 * pinch and zoom-to-rect within zoom limits, map drags, zooms and draggable pins, sliders,
 * segments and image lookup, picture delivery and toolbar items, and animator presentation values
 * over time. The fixture gives each test a TestContext, a Driver and that driver's window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "ui/Animation.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/ImagePicker.h"
#include "ui/ImageView.h"
#include "ui/MapView.h"
#include "ui/ScrollView.h"
#include "ui/Toolbar.h"
#include "ui/testing/Driver.h"

using namespace ui;

namespace {

// Records scroll callbacks in order and the vertical offset at each drag end. When insetOnRelease
// is set and the pull went beyond it, it sets a top inset, so the view settles at −insetOnRelease
// instead of 0.
struct ScrollEvents : ScrollViewDelegate {
  std::vector<std::string> got;
  std::vector<double> offsetAtEndDrag;
  double insetOnRelease = 0;
  void scrollViewWillBeginDragging(ScrollView&) override { got.push_back("begin"); }
  void scrollViewDidEndDragging(ScrollView& s, bool) override {
    got.push_back("endDrag");
    offsetAtEndDrag.push_back(s.contentOffset().y);
    // A refresh header keeps itself in view while loading.
    if (insetOnRelease > 0 && s.contentOffset().y < -insetOnRelease)
      s.setContentInset(EdgeInsets{insetOnRelease, 0, 0, 0});
  }
  void scrollViewDidEndDecelerating(ScrollView& s) override {
    // Each rest reports the page the view settled on.
    got.push_back("rest:" + std::to_string(s.currentPage()));
  }
};

class TouchGestureTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  Window& window = driver.window();
};

TEST_F(TouchGestureTest, APagingDragIsOneGestureThatTurnsOnePageAtMost) {
  ScrollEvents events;
  auto pager = make<ScrollView>(Rect(0, 20, 320, 400));
  pager->setContentSize(Size{960, 400});
  pager->pagingEnabled = true;
  pager->setDelegate(&events);
  window.addSubview(pager);

  // The content follows the finger while it is down: no snapping half-way.
  window.touch(TouchPhase::Began, Point{300, 200});
  window.touch(TouchPhase::Moved, Point{250, 200});
  // The finger has moved 150 points left in all, and the offset follows it exactly: 150.
  window.touch(TouchPhase::Moved, Point{150, 200});
  EXPECT_EQ(pager->contentOffset().x, 150);
  EXPECT_TRUE(pager->isDragging());
  window.touch(TouchPhase::Ended, Point{150, 200});
  // On release, 150 points is more than a sixth of 320 (about 53.3), so the pager snaps to page 1
  // at offset 320.
  EXPECT_EQ(pager->contentOffset().x, 320);
  EXPECT_EQ(events.got, (std::vector<std::string>{"begin", "endDrag", "rest:1"}));

  struct Case {
    double contentDx;
    double page;
  };
  // From page 1: short drags stay, a sixth of a page turns it, a long fling
  // turns one page only, and the content's ends hold.
  for (const Case& c : std::vector<Case>{{40, 1}, {-40, 1}, {60, 2}, {-60, 0}, {2000, 2}, {-2000, 0}}) {
    pager->setContentOffset(Point{320, 0});
    driver.drag(*pager, c.contentDx, 0);
    EXPECT_EQ(pager->contentOffset().x, c.page * 320) << "drag by " << c.contentDx;
  }
  pager->setContentOffset(Point{640, 0});
  // Page 2 at offset 640 is the last page, since the maximum offset is 960 − 320.
  driver.drag(*pager, 300, 0);
  EXPECT_EQ(pager->contentOffset().x, 640) << "nothing past the last page";
}

TEST_F(TouchGestureTest, AListPulledPastItsEdgesBouncesBackOrKeepsTheRefreshInset) {
  ScrollEvents events;
  auto list = make<ScrollView>(Rect(0, 20, 320, 400));
  list->setContentSize(Size{320, 200});  // shorter than the view
  list->setDelegate(&events);
  window.addSubview(list);
  // The 200-point content fits the 400-point view, so without alwaysBounceVertical the pull has
  // nothing to move and throws.
  EXPECT_THROW(driver.pull(*list, 80), std::runtime_error) << "content that fits does not move";

  list->alwaysBounceVertical = true;
  // A pull of 80 leaves the offset at −80 when the finger lifts. The list then returns to 0.
  driver.pull(*list, 80);
  ASSERT_EQ(events.offsetAtEndDrag.size(), 1u);
  EXPECT_EQ(events.offsetAtEndDrag.back(), -80) << "the delegate sees the pull as the finger left it";
  EXPECT_EQ(list->contentOffset().y, 0) << "and the list bounces back";

  // Because the content fits, the bottom edge is also at offset 0, so pulling up by 90 overshoots
  // to +90.
  driver.pull(*list, -90);
  EXPECT_EQ(events.offsetAtEndDrag.back(), 90) << "pulled up past the bottom";
  EXPECT_EQ(list->contentOffset().y, 0);

  events.insetOnRelease = 70;
  // This 100-point pull passes the 70-point threshold, so the delegate's inset holds the list at
  // −70.
  driver.pull(*list, 100);
  EXPECT_EQ(list->contentOffset().y, -70) << "the header set an inset on release and stays in view";

  // The inset is cleared so that the edge is back at 0, where a list that does not bounce stops.
  list->bounces = false;
  list->setContentInset({});
  driver.pull(*list, 100);
  EXPECT_EQ(events.offsetAtEndDrag.back(), 0) << "without bouncing the content stops at its edge";
}

TEST_F(TouchGestureTest, TapsDoubleTapsAndLongPressesAreToldApart) {
  auto view = make<View>(Rect(0, 100, 320, 200));
  std::vector<std::string> got;
  view->setTapHandler([&] { got.push_back("tap"); });
  window.addSubview(view);

  driver.tap(*view);
  // With no double-tap handler there is nothing to wait for, so the tap counts at once.
  EXPECT_EQ(got, (std::vector<std::string>{"tap"})) << "no double-tap handler: the tap counts at once";

  view->setDoubleTapHandler([&](Point p) { got.push_back("double@" + std::to_string(int(p.x))); });
  got.clear();
  // The view starts at window x 0, so the reported view x equals the window x of 100.
  driver.doubleTapAt(Point{100, 150});
  EXPECT_EQ(got, (std::vector<std::string>{"double@100"})) << "a double tap is not also a tap";

  // A lone tap waits for the double-tap time, then counts.
  got.clear();
  window.touch(TouchPhase::Began, Point{100, 150});
  window.touch(TouchPhase::Ended, Point{100, 150});
  EXPECT_TRUE(got.empty());
  // The tap is reported only after the double-tap interval has passed without a second tap.
  driver.advance(TouchGesture::kDoubleTapSeconds + 0.05);
  EXPECT_EQ(got, (std::vector<std::string>{"tap"}));

  // Two taps too far apart in time are two taps.
  got.clear();
  for (int i = 0; i < 2; ++i) {
    window.touch(TouchPhase::Began, Point{100, 150});
    window.touch(TouchPhase::Ended, Point{100, 150});
    // Taps 0.5 s apart are counted separately, and each is reported after its own wait.
    driver.advance(0.5);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"tap", "tap"}));

  got.clear();
  view->setLongPressAtHandler([&](Point p) { got.push_back("long@" + std::to_string(int(p.y))); });
  driver.longPressAt(Point{50, 130});
  // The press at window y 130 is in a view that starts at y 100, so it is reported at view y 30.
  EXPECT_EQ(got, (std::vector<std::string>{"long@30"})) << "at the pressed point, in the view";

  // A touch that is cancelled (the window lost the mouse) does nothing.
  got.clear();
  window.touch(TouchPhase::Began, Point{100, 150});
  window.touch(TouchPhase::Cancelled, Point{100, 150});
  // Even after a full second, a cancelled touch reports nothing.
  driver.advance(1);
  EXPECT_TRUE(got.empty());
}

TEST_F(TouchGestureTest, PinchAndZoomToRectStayWithinTheZoomLimits) {
  // The photo returned as the zoom view is what a pinch scales. The plain view below has no such
  // delegate.
  struct Zoom : ScrollViewDelegate {
    std::shared_ptr<View> photo = make<View>(Rect(0, 0, 320, 240));
    View* viewForZooming(ScrollView&) override { return photo.get(); }
  } zoom;
  auto viewer = make<ScrollView>(Rect(0, 20, 320, 460));
  viewer->addSubview(zoom.photo);
  viewer->maximumZoomScale = 3;
  viewer->setDelegate(&zoom);
  window.addSubview(viewer);
  driver.pinch(*viewer, 2);
  EXPECT_DOUBLE_EQ(viewer->zoomScale(), 2);
  // 320 × 240 scaled by 2 gives 640 × 480.
  EXPECT_EQ(viewer->contentSize(), (Size{640, 480})) << "the content grows with the zoomed view";
  driver.pinch(*viewer, 0.1);
  // The pinch to 0.1 is clamped at the minimum scale of 1.
  EXPECT_DOUBLE_EQ(viewer->zoomScale(), 1);

  viewer->zoomToRect(Rect(100, 40, 128, 96));
  // 320 / 128 = 2.5 fits the rect's width. Its height of 96 × 2.5 = 240 also fits 460. The offset
  // is the rect's origin scaled: (250, 100).
  EXPECT_DOUBLE_EQ(viewer->zoomScale(), 2.5);
  EXPECT_EQ(viewer->contentOffset(), (Point{250, 100}));
  viewer->zoomToRect(Rect(100, 200, 128, 96));
  // The scaled origin y would be 500, but the content is 240 × 2.5 = 600 high, so the offset is
  // limited to 600 − 460 = 140.
  EXPECT_EQ(viewer->contentOffset(), (Point{250, 140})) << "kept within the zoomed content";

  auto plain = make<ScrollView>(Rect(0, 20, 320, 460));
  window.addSubview(plain);
  EXPECT_THROW(driver.pinch(*plain, 2), std::runtime_error) << "no zoom limits, nothing to pinch";
}

// Gives every annotation a draggable pin view and records region changes and pin drops.
struct MapEvents : MapViewDelegate {
  std::vector<std::string> got;
  std::shared_ptr<AnnotationView> viewForAnnotation(MapView&, const std::shared_ptr<Annotation>& a) override {
    auto view = make<AnnotationView>(a, "pin");
    view->isPin = true;
    view->draggable = true;
    return view;
  }
  void regionWillChange(MapView&, bool) override { got.push_back("will"); }
  void regionDidChange(MapView&, bool) override { got.push_back("did"); }
  void didEndDraggingAnnotationView(MapView&, AnnotationView&) override { got.push_back("dropped"); }
};

TEST_F(TouchGestureTest, MapTakesDragsDoubleTapsPinchesAndADraggablePin) {
  MapEvents events;
  auto map = make<MapView>(Rect(0, 20, 320, 460));
  map->setDelegate(&events);
  map->setRegion(CoordinateRegion{{30.25, 120.15}, {0.05, 0.05}});
  window.addSubview(map);
  // Cleared so that only the callbacks caused by the gestures below are counted.
  events.got.clear();

  // A drag is one region change, however many moves it takes.
  const Coordinate before = map->centerCoordinate();
  // However many moves the drag takes, it produces one will/did pair.
  driver.drag(*map, 0, 100);
  EXPECT_EQ(events.got, (std::vector<std::string>{"will", "did"}));
  EXPECT_LT(map->centerCoordinate().latitude, before.latitude) << "content moved up: the view went south";

  // Double tap and pinch zoom about the touched point, which stays put.
  const Point at{80, 120};
  // This coordinate must convert back to the same point after the zoom, because zooming keeps the
  // touched point fixed.
  const Coordinate under = map->convertPointToCoordinate(at);
  const double span = map->region().span.longitudeDelta;
  driver.doubleTapAt(map->convertToWindow(at));
  // (the region is refitted to the view, so spans match to a thousandth)
  EXPECT_NEAR(map->region().span.longitudeDelta, span / 2, span * 1e-3);
  const Point moved = map->convertCoordinateToPoint(under);
  EXPECT_NEAR(moved.x, at.x, 0.01);
  EXPECT_NEAR(moved.y, at.y, 0.01);
  // Pinching by 0.5 undoes the double tap's halving, which brings the span back to where it was.
  driver.pinch(*map, 0.5);
  EXPECT_NEAR(map->region().span.longitudeDelta, span, span * 1e-3);

  // The pin follows the finger and takes the coordinate where it is dropped.
  auto pin = std::make_shared<Annotation>();
  pin->coordinate = map->centerCoordinate();
  map->addAnnotation(pin);
  AnnotationView* pinView = map->viewForAnnotation(*pin);
  ASSERT_NE(pinView, nullptr);
  const Rect f = pinView->frameInWindow();
  const Point centre = map->convertCoordinateToPoint(pin->coordinate);
  events.got.clear();
  // The drag starts on the pin's centre in window space, so the pin takes the drag and the map
  // does not.
  driver.dragFrom(Point{f.midX(), f.midY()}, 40, -30);
  EXPECT_EQ(events.got, (std::vector<std::string>{"dropped"})) << "the map itself did not move";
  const Point dropped = map->convertCoordinateToPoint(pin->coordinate);
  // The new coordinate converts to the old centre point moved by the drag: +40 in x and −30 in y.
  EXPECT_NEAR(dropped.x, centre.x + 40, 0.01);
  EXPECT_NEAR(dropped.y, centre.y - 30, 0.01);

  // A long press on the map reports the point, which converts to a coordinate.
  std::optional<Coordinate> pressed;
  map->setLongPressAtHandler([&](Point p) { pressed = map->convertPointToCoordinate(p); });
  driver.longPressAt(Point{200, 300});
  ASSERT_TRUE(pressed);
  const Point back = map->convertCoordinateToPoint(*pressed);
  EXPECT_NEAR(back.x, 200, 0.01);
  // The map's frame starts at window y 20, so window (200, 300) is map point (200, 280).
  EXPECT_NEAR(back.y, 280, 0.01);
}

TEST_F(TouchGestureTest, ControlsAndPicturesAreFoundAndWorkedAsAUserDoes) {
  auto slider = make<Slider>(Rect(10, 100, 300, 30));
  slider->maximum = 10;
  double reported = -1;
  slider->addTarget(ControlEvent::ValueChanged,
                    [&](Control& c) { reported = static_cast<Slider&>(c).value(); });
  auto segments = make<SegmentedControl>(std::vector<std::string>{"地图", "卫星"});
  segments->setFrame(Rect(10, 150, 200, 30));
  auto icon = make<ImageView>(Image::named("hometabs_icon_b_n.png"));
  icon->setFrame(Rect(0, 200, 54, 30));
  for (auto v : std::vector<std::shared_ptr<View>>{slider, segments, icon})
    window.addSubview(v);

  // dragSlider moves the thumb to 7.5, and the ValueChanged target sees the same value.
  driver.dragSlider(*slider, 7.5);
  EXPECT_NEAR(slider->value(), 7.5, 1e-9);
  EXPECT_NEAR(reported, 7.5, 1e-9);
  driver.selectSegment(*segments, "卫星");
  EXPECT_EQ(segments->selectedSegmentIndex(), 1);
  driver.selectSegment(*segments, 0);
  EXPECT_EQ(segments->selectedSegmentIndex(), 0);
  // Segments can be chosen by title or by index; an unknown title throws.
  EXPECT_THROW(driver.selectSegment(*segments, "混合"), std::runtime_error);

  EXPECT_EQ(driver.findByImage("hometabs_icon_b_n.png"), icon.get());
  EXPECT_EQ(driver.findByImage("nothing.png"), nullptr);
  EXPECT_EQ(icon->image().size(), (Size{108, 60})) << "a picture knows its size";
  // The image's size (108 × 60) is its own and differs from the view's 54 × 30 frame. A missing
  // image has size 0 × 0 and findByImage does not find it.
  EXPECT_EQ(Image::named("nothing.png").size(), (Size{0, 0}));
}

TEST_F(TouchGestureTest, PicturesReachTheOpenPickerAndBarItemsFollowTheirState) {
  // Acts as both the root screen and the picker's delegate, and keeps the bytes it is given.
  struct Host : ViewController, ImagePickerDelegate {
    std::vector<std::uint8_t> picked;
    void didFinishPicking(ImagePicker&, const std::vector<std::uint8_t>& image) override { picked = image; }
  };
  auto host = std::make_shared<Host>();
  window.setRootViewController(host);
  EXPECT_THROW(driver.deliverPicture("/nowhere.png"), std::runtime_error) << "no picker on screen";
  auto picker = std::make_shared<ImagePicker>();
  picker->setDelegate(host.get());
  picker->wantsFullScreenLayout = true;
  host->presentModalViewController(picker, false);
  // With wantsFullScreenLayout set, the picker's view starts at y 0 and fills the whole 320 × 480
  // screen.
  EXPECT_EQ(picker->view()->frame(), (Rect(0, 0, 320, 480))) << "full screen covers the status bar";
  const auto file = context.home() / "photo.jpg";
  std::ofstream(file, std::ios::binary) << "JPEGDATA";
  driver.deliverPicture(file.string());
  // The delegate receives the file's bytes unchanged.
  EXPECT_EQ(std::string(host->picked.begin(), host->picked.end()), "JPEGDATA");

  auto toolbar = make<Toolbar>(Rect(0, 0, 320, 52));
  auto close = BarButtonItem::withTitle("返回", nullptr);
  auto choose = BarButtonItem::withTitle("确定", nullptr);
  toolbar->setItems({close, BarButtonItem::fixedSpace(220), choose});
  window.addSubview(toolbar);
  // The search is limited to the toolbar's descendants, and the button found is the one shown for
  // the "确定" item.
  auto* button = dynamic_cast<Button*>(
      driver.find([&](View& v) { return v.isDescendantOf(toolbar.get()) && v.displayedText() == "确定"; }));
  ASSERT_NE(button, nullptr);
  const Rect closeFrame = driver.findByText("返回")->frame();
  // Items are laid out with 10-point gaps around the fixed space: close maxX + 10 + 220 + 10.
  EXPECT_DOUBLE_EQ(button->frame().x(), closeFrame.maxX() + 10 + 220 + 10)
      << "the fixed space keeps its width";
  choose->setEnabled(false);
  EXPECT_FALSE(button->enabled()) << "the shown button follows the item";
}

TEST_F(TouchGestureTest, PushTransitionsAndScaleAnimationsArePresentedOverTime) {
  auto view = make<View>(Rect(0, 0, 100, 100));
  window.addSubview(view);
  auto& animator = Animator::current();
  // A one-second push from the right; the change made in the block is what the push presents.
  animator.transition(*view, ViewTransition::PushFromRight, 1.0, [&] { view->setBackgroundColor(kWhite); });
  const double start = context.clock().now();
  auto push = animator.presentationPush(*view, start + 0.5);
  ASSERT_TRUE(push);
  EXPECT_EQ(push->side, PushSide::Right);
  EXPECT_NEAR(push->progress, 0.5, 1e-9) << "half-way with ease-in-ease-out";
  EXPECT_FALSE(animator.presentationFlip(*view, start + 0.5)) << "a push is not a flip";

  view->setScale(0.001);
  animator.animate(0.075, [&] { view->setScale(1.1); });
  // The presentation still starts at 0.001 even though the model already holds 1.1.
  EXPECT_DOUBLE_EQ(view->scale(), 1.1) << "the model holds the end value at once";
  EXPECT_NEAR(animator.presentationScale(*view, context.clock().now()), 0.001, 1e-9);
  // After 1.1 s both animations have finished, so the push is gone and the presented scale matches
  // the model.
  driver.advance(1.1);
  EXPECT_FALSE(animator.presentationPush(*view, context.clock().now()));
  EXPECT_DOUBLE_EQ(animator.presentationScale(*view, context.clock().now()), 1.1);
}

}  // namespace
