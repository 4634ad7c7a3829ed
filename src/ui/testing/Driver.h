#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/TrackReplay.h"
#include "platform/testing/TestContext.h"
#include "ui/ActionSheet.h"
#include "ui/Alert.h"
#include "ui/MapView.h"
#include "ui/ScrollView.h"
#include "ui/SegmentedControl.h"
#include "ui/Slider.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/WebView.h"
#include "ui/Window.h"
#include "ui/testing/DriverHost.h"

namespace ui::testing {

// Drives the toolkit the way a user would, on the interface thread: the test
// thread of a TestContext, or the real app playing a tour. Touches go in as
// finger phases through the window, as a backend sends them. Lookups search
// the views shown in the window (hidden views and their children are
// skipped); actions that find nothing throw std::runtime_error naming what
// was sought.
class Driver {
 public:
  explicit Driver(platform::testing::TestContext& context);
  explicit Driver(std::shared_ptr<DriverHost> host);

  Window& window() { return Window::main(); }

  // Lookup.
  std::vector<View*> findAll(const std::function<bool(View&)>& match);
  View* find(const std::function<bool(View&)>& match);
  View* findByTag(int tag);
  // Exact text of a label, button title, text field or text view.
  View* findByText(const std::string& text);
  View* findByClass(const std::string& className);
  View* findByAccessibilityLabel(const std::string& label);
  // A view showing the picture (resource name, or a file whose name it is).
  View* findByImage(const std::string& name);
  template <typename T>
  T* findKind() {
    return dynamic_cast<T*>(find([](View& v) { return dynamic_cast<T*>(&v) != nullptr; }));
  }
  // Every text shown (for assertions on a whole screen).
  std::vector<std::string> visibleTexts();
  // Buttons shown that show only a picture and have no accessibility name:
  // a finger can press them, but a tour, a test or a screen reader cannot
  // name them.
  std::vector<View*> unnamedPictureButtons();

  // Touches. A tap goes through hit testing at the view's centre, so a view
  // covered by another (an alert, the wait view) does not get it.
  void tap(View& view);
  void tapText(const std::string& text);
  void tapTag(int tag);
  void tapAt(Point windowPoint);
  // Two taps in quick succession.
  void doubleTap(View& view);
  void doubleTapAt(Point windowPoint);
  // A finger held still for longer than a long press needs.
  void longPress(View& view);
  void longPressAt(Point windowPoint);
  // A drag across the view that moves its content by (dx, dy) points (the
  // finger moves the other way); throws when nothing takes the drag.
  void drag(View& view, double dx, double dy);
  // A finger put down at a window point and moved by (dx, dy), then lifted.
  void dragFrom(Point windowPoint, double fingerDx, double fingerDy);
  // Scrolls by strokes of a finger across the view until the content rests
  // at `offset` or as near as it goes; throws when nothing scrolls it.
  void scrollTo(ScrollView& view, Point offset);
  // Pulls the content past its edge by `points` and lets go: positive pulls
  // the top down (refresh), negative pulls the bottom up (load more). The
  // list is scrolled to that edge first.
  void pull(ScrollView& view, double points);
  // Two fingers spreading (scale > 1) or pinching over the view's centre.
  void pinch(View& view, double scale);

  // The user turns the phone; the screen on top follows when it accepts the
  // orientation, and the rotation's animation is let run to its end.
  void rotate(InterfaceOrientation orientation);

  // Controls.
  void dragSlider(Slider& slider, double value);
  void selectSegment(SegmentedControl& control, int index);
  void selectSegment(SegmentedControl& control, const std::string& title);
  // Taps the view of an annotation on its map.
  void tapAnnotation(MapView& map, const Annotation& annotation);

  // The photo picker or QR reader on screen gets a picture file, as if the
  // user chose it (the QR reader decodes it and answers with its code):
  // through the backend's picture chooser when one is open.
  void deliverPicture(const std::string& file);

  // Typing into the first responder; type(field, ...) taps the field first.
  void type(const std::string& text);
  void type(TextField& field, const std::string& text);
  void deleteBackward();
  void pressReturn();

  // Tables.
  void selectRow(TableView& table, IndexPath indexPath);
  // Swipes across the row and, when the delete button appears and confirm is
  // set, taps it. Returns whether the delete button appeared.
  bool swipeToDelete(TableView& table, IndexPath indexPath, bool confirm = true);

  // Alerts and sheets (the newest on screen).
  Alert* alert();
  void pressAlertButton(int index);
  void pressAlertButton(const std::string& title);
  ActionSheet* actionSheet();
  void pickActionSheetButton(const std::string& title);

  // Web views.
  void finishLoad(WebView& web);
  void failLoad(WebView& web, const std::string& error = "The request timed out.");
  // The page navigates (a link or a command address); returns the delegate's decision.
  bool navigate(WebView& web, const std::string& url, NavigationType type = NavigationType::LinkClicked);
  // A frame inside the page navigates, as the pages' scripts do to send a
  // command (a tap on one of the page's own buttons); returns the decision.
  bool navigateFrame(WebView& web, const std::string& url, NavigationType type = NavigationType::Other);
  const std::vector<std::string>& scripts(WebView& web) { return web.evaluatedScripts(); }

  // Location.
  void deliverLocation(double latitude, double longitude, double accuracy = 5.0);
  void deliverHeading(double degrees);
  void deliverLocationError(platform::LocationError error);
  // Replays a recorded walk as positions and headings (see
  // SimulatedLocationSource::replayTrack); it goes on as time passes.
  void replayTrack(std::vector<platform::Location> track, double speed);

  // Time and work.
  void pump();
  void advance(double seconds);
  void settle();

 private:
  void collect(View& view, const std::function<bool(View&)>& match, std::vector<View*>& out);
  View& require(View* view, const std::string& what);
  void requireUncovered(View& view, Point windowPoint);
  void touch(TouchPhase phase, Point windowPoint);
  // One finger put down, moved and lifted; false (the touch cancelled) when
  // nothing took it as a drag.
  bool stroke(Point windowPoint, double fingerDx, double fingerDy);
  // The part of the view a finger can touch: its frame cut by clipping
  // ancestors and the screen.
  Rect reachableArea(View& view);
  bool reaches(View& view, Point windowPoint);
  Point touchPointNear(View& view, Point preferred, Point towards);
  // Scrolls the table by the finger until the row is whole in view.
  TableViewCell& showRow(TableView& table, IndexPath indexPath);
  platform::SimulatedLocationSource& requireLocation();

  std::shared_ptr<DriverHost> host_;
  std::unique_ptr<platform::TrackReplay> replay_;
};

}  // namespace ui::testing
