/*
 * Simulates a user against the main window. Lookups lay the window out, then walk its view tree
 * depth first, skipping hidden or nearly transparent views and everything under them. Gestures
 * become sequences of touch phases sent through Window::touch, and pump runs after each phase so
 * the host's main loop handles what that phase scheduled before the next one arrives. Actions on a
 * view first check by hit testing that a finger would actually reach it, and only then compose the
 * touch primitives. Time passes only through the DriverHost (pump, advance, settle). Positions,
 * headings and track replays go to the host's simulated location source.
 */
#include "ui/testing/Driver.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "platform/Context.h"
#include "ui/Button.h"
#include "ui/ImagePicker.h"
#include "ui/PictureChooser.h"
#include "ui/QRReader.h"
#include "ui/TextView.h"

namespace ui::testing {
namespace {

// The buttons under a view, in the order they were added.
void collectButtons(View& view, std::vector<Button*>& out) {
  // Collects in pre-order, parent before children and subviews in add order, so index i of the
  // result matches button i of an alert or sheet. Unlike collect, this walk does not skip hidden
  // views.
  if (auto* button = dynamic_cast<Button*>(&view)) out.push_back(button);
  for (auto& child : view.subviews())
    collectButtons(*child, out);
}

std::vector<Button*> buttonsIn(View& view) {
  std::vector<Button*> out;
  collectButtons(view, out);
  return out;
}

// The picture matches on its resource name or on the last component of its file path. For example,
// the file "/a/b/pin.png" matches the name "pin.png" but not "b/pin.png". With an empty file and a
// different resource name it never matches.
bool imageIs(const Image& image, const std::string& name) {
  if (image.resourceName == name) return true;
  if (image.file.empty()) return false;
  const auto slash = image.file.find_last_of('/');
  return image.file.substr(slash == std::string::npos ? 0 : slash + 1) == name;
}

// The modal screen on top, descending into containers it presents.
ViewController* topModal() {
  // Follows the chain of modal controllers from the window's top presented controller to its last
  // link. It is null when nothing is presented.
  ViewController* top = Window::main().topPresentedController();
  while (top && top->modalViewController())
    top = top->modalViewController();
  return top;
}

}  // namespace

// A test context is wrapped in a TestContextHost, so both constructors end up driving a
// DriverHost.
Driver::Driver(platform::testing::TestContext& context) : host_(testContextHost(context)) {}
Driver::Driver(std::shared_ptr<DriverHost> host) : host_(std::move(host)) {}

void Driver::collect(View& view, const std::function<bool(View&)>& match, std::vector<View*>& out) {
  // Views with alpha at or below 0.01 count as not shown. Returning here prunes the whole subtree,
  // so a visible child of a hidden parent is never matched.
  if (view.hidden() || view.alpha() <= 0.01) return;
  if (match(view)) out.push_back(&view);
  for (auto& child : view.subviews())
    collect(*child, match, out);
}

std::vector<View*> Driver::findAll(const std::function<bool(View&)>& match) {
  // Layout runs first so that frames and subview lists reflect pending changes before the
  // predicate sees them.
  window().layoutAll();
  std::vector<View*> out;
  collect(window(), match, out);
  return out;
}

View* Driver::find(const std::function<bool(View&)>& match) {
  auto all = findAll(match);
  // The first match in pre-order wins, so an ancestor beats its descendants and an earlier-added
  // sibling beats a later one.
  return all.empty() ? nullptr : all.front();
}

View* Driver::findByTag(int tag) {
  return find([tag](View& v) { return v.tag() == tag; });
}

View* Driver::findByText(const std::string& text) {
  // An empty search text matches nothing, so findByText("") returns null instead of the first view
  // without text.
  return find([&](View& v) { return !text.empty() && v.displayedText() == text; });
}

View* Driver::findByClass(const std::string& className) {
  return find([&](View& v) { return className == v.className(); });
}

View* Driver::findByAccessibilityLabel(const std::string& label) {
  return find([&](View& v) { return v.accessibilityLabel() == label; });
}

View* Driver::findByImage(const std::string& name) {
  return find([&](View& v) {
    for (const Image& image : v.displayedImages())
      if (imageIs(image, name)) return true;
    return false;
  });
}

std::vector<std::string> Driver::visibleTexts() {
  std::vector<std::string> texts;
  // Texts come in tree order, with a duplicate listed once per view that shows it.
  for (View* v : findAll([](View& v) { return !v.displayedText().empty(); }))
    texts.push_back(v->displayedText());
  return texts;
}

std::vector<View*> Driver::unnamedPictureButtons() {
  // Only enabled buttons with no title, no accessibility label and at least one image are listed.
  return findAll([](View& v) {
    return dynamic_cast<Button*>(&v) && v.userInteractionEnabled() && v.displayedText().empty() &&
           v.accessibilityLabel().empty() && !v.displayedImages().empty();
  });
}

View& Driver::require(View* view, const std::string& what) {
  if (!view) throw std::runtime_error("no view on screen: " + what);
  return *view;
}

// Each phase is followed by a pump, so gesture handlers run between phases as they would between
// real touch events.
void Driver::touch(TouchPhase phase, Point p) {
  window().touch(phase, p);
  pump();
}

void Driver::requireUncovered(View& view, Point p) {
  window().layoutAll();
  if (!view.isVisibleInTree())
    throw std::runtime_error(std::string("touch on a view not shown: ") + view.className());
  // The hit view counts when it is the target, lies inside it, or is an ancestor of it (a
  // container taking the touch for it). Anything else, or no hit at all, throws and names both
  // classes.
  View* hit = window().hitTest(p);
  if (!hit || (hit != &view && !hit->isDescendantOf(&view) && !view.isDescendantOf(hit)))
    throw std::runtime_error(std::string("touch on a covered view: ") + view.className() + " under " +
                             (hit ? hit->className() : "nothing"));
}

// Checks no coverage itself. The callers that tap by view have already run requireUncovered.
void Driver::tapAt(Point p) {
  touch(TouchPhase::Began, p);
  touch(TouchPhase::Ended, p);
  // A tap that waits for a second one counts now: the driver taps once.
  window().flushPendingTap();
  pump();
}

void Driver::tap(View& view) {
  window().layoutAll();
  const Rect f = view.frameInWindow();
  const Point centre{f.midX(), f.midY()};
  requireUncovered(view, centre);
  tapAt(centre);
}

void Driver::tapText(const std::string& text) {
  tap(require(findByText(text), "text \"" + text + "\""));
}

void Driver::tapTag(int tag) {
  tap(require(findByTag(tag), "tag " + std::to_string(tag)));
}

// The two Began/Ended pairs go out back to back with no time advanced, so the window sees them as
// one double tap.
void Driver::doubleTapAt(Point p) {
  for (int i = 0; i < 2; ++i) {
    touch(TouchPhase::Began, p);
    touch(TouchPhase::Ended, p);
  }
  window().flushPendingTap();  // a third party's lone tap, if any
  pump();
}

void Driver::doubleTap(View& view) {
  window().layoutAll();
  const Rect f = view.frameInWindow();
  const Point centre{f.midX(), f.midY()};
  requireUncovered(view, centre);
  doubleTapAt(centre);
}

void Driver::longPressAt(Point p) {
  touch(TouchPhase::Began, p);
  // Host time passes while the finger is down, 0.1 s beyond the long-press threshold, so the
  // recognizer fires before Ended arrives.
  advance(TouchGesture::kLongPressSeconds + 0.1);
  touch(TouchPhase::Ended, p);
}

void Driver::longPress(View& view) {
  window().layoutAll();
  const Rect f = view.frameInWindow();
  const Point centre{f.midX(), f.midY()};
  requireUncovered(view, centre);
  longPressAt(centre);
}

bool Driver::stroke(Point p, double fingerDx, double fingerDy) {
  // In steps, as a finger moves: the first one past the drag threshold
  // decides which view takes it. A movement shorter than the threshold first
  // goes back past it (away from an edge the content may be moving to), as
  // a finger nudging content does.
  constexpr int kSteps = 4;
  const double length = std::hypot(fingerDx, fingerDy);
  touch(TouchPhase::Began, p);
  if (length > 0 && length <= TouchGesture::kDragThresholdPoints) {
    // back is a negative factor. If the threshold were 10 and the move (0, 4), back = -11/4 =
    // -2.75, so the finger first goes to (p.x, p.y - 11): 11 points the opposite way, crossing the
    // threshold before coming forward.
    const double back = -(TouchGesture::kDragThresholdPoints + 1) / length;
    touch(TouchPhase::Moved, Point{p.x + fingerDx * back, p.y + fingerDy * back});
  }
  // The four evenly spaced moves end exactly at p + (fingerDx, fingerDy).
  for (int i = 1; i <= kSteps; ++i)
    touch(TouchPhase::Moved, Point{p.x + fingerDx * i / kSteps, p.y + fingerDy * i / kSteps});
  // When no view claimed the drag, the touch is cancelled at its starting point, so no view takes
  // the lift as a tap, and the caller decides whether that is an error.
  if (!window().isDraggingTouch()) {
    touch(TouchPhase::Cancelled, p);
    return false;
  }
  touch(TouchPhase::Ended, Point{p.x + fingerDx, p.y + fingerDy});
  return true;
}

void Driver::dragFrom(Point p, double fingerDx, double fingerDy) {
  if (!stroke(p, fingerDx, fingerDy)) throw std::runtime_error("nothing to drag there");
}

// Layout runs first so frameInWindow is current for the view and for each clipping ancestor.
Rect Driver::reachableArea(View& view) {
  window().layoutAll();
  Rect area = view.frameInWindow();
  auto cut = [&area](const Rect& by) {
    const double x = std::max(area.x(), by.x()), y = std::max(area.y(), by.y());
    const double right = std::min(area.maxX(), by.maxX()), bottom = std::min(area.maxY(), by.maxY());
    // Each cut intersects the area with a rectangle. An empty overlap gives zero width or height,
    // never a negative one. Example: cutting (0,0,100,100) by (50,20,100,50) gives (50,20,50,50).
    area = Rect(x, y, std::max(0.0, right - x), std::max(0.0, bottom - y));
  };
  for (View* v = view.superview(); v; v = v->superview())
    if (v->clipsToBounds()) cut(v->frameInWindow());
  cut(window().screenBounds());
  return area;
}

bool Driver::reaches(View& view, Point p) {
  View* hit = window().hitTest(p);
  // Unlike requireUncovered, a hit on an ancestor does not count here. The finger must land on the
  // view itself or inside it.
  return hit && (hit == &view || hit->isDescendantOf(&view));
}

Point Driver::touchPointNear(View& view, Point preferred, Point towards) {
  // From the preferred point towards the other one, the first a finger
  // reaches (a bar or a cover may lie over part of the view).
  for (int i = 0; i <= 20; ++i) {
    const Point p{preferred.x + (towards.x - preferred.x) * i / 20,
                  preferred.y + (towards.y - preferred.y) * i / 20};
    if (reaches(view, p)) return p;
  }
  throw std::runtime_error(std::string("touch on a covered view: ") + view.className());
}

void Driver::drag(View& view, double dx, double dy) {
  window().layoutAll();
  const Rect f = view.frameInWindow();
  const Point centre{f.midX(), f.midY()};
  requireUncovered(view, centre);
  try {
    // The content follows the finger, so the finger moves by (-dx, -dy). A failure is rethrown
    // naming the view's class.
    dragFrom(centre, -dx, -dy);
  } catch (const std::runtime_error&) {
    throw std::runtime_error(std::string("nothing to drag under ") + view.className());
  }
}

void Driver::pull(ScrollView& view, double points) {
  const Point max = view.maximumOffset();
  // A pull down starts from the top edge, offset -inset.top. A pull up starts from the bottom
  // edge, maximumOffset.y, but never above -inset.top when the content is shorter than the view.
  const double edge = points >= 0 ? -view.contentInset().top : std::max(-view.contentInset().top, max.y);
  scrollTo(view, Point{view.contentOffset().x, edge});
  // From the upper part of the view for a pull down, the lower for a pull up.
  const Rect area = reachableArea(view);
  const Point centre{area.midX(), area.midY()};
  // The finger starts 10 points inside the upper or lower edge of the reachable part, sliding
  // towards its centre when that spot is covered. points is the finger's dy, so a positive value
  // drags downwards.
  const Point from =
      touchPointNear(view, Point{centre.x, points >= 0 ? area.y() + 10 : area.maxY() - 10}, centre);
  dragFrom(from, 0, points);
}

void Driver::pinch(View& view, double scale) {
  window().layoutAll();
  const Rect f = view.frameInWindow();
  // pinchAt returns false when nothing takes the pinch. A layout runs first, but no coverage
  // check.
  if (!window().pinchAt(Point{f.midX(), f.midY()}, scale))
    throw std::runtime_error(std::string("nothing to pinch under ") + view.className());
  pump();
}

void Driver::rotate(InterfaceOrientation orientation) {
  // The rotation is animated; advancing by the window's rotation time lets it finish before
  // layout.
  window().setDeviceOrientation(orientation, true);
  advance(Window::kRotationSeconds);
  window().layoutAll();
}

void Driver::scrollTo(ScrollView& view, Point offset) {
  // The content comes to rest within its edges whatever the finger does.
  const Point max = view.maximumOffset();
  const EdgeInsets inset = view.contentInset();
  // The upper bound is max(-inset, maximumOffset), so the clamp stays valid when the content is
  // shorter than the view. Example: inset.top 20 and max.y -30 pin y to -20.
  const Point target{std::clamp(offset.x, -inset.left, std::max(-inset.left, max.x)),
                     std::clamp(offset.y, -inset.top, std::max(-inset.top, max.y))};
  constexpr double kEdge = 10;
  const Point first = view.contentOffset();
  double left = 0;
  // Each pass makes one stroke. The loop ends when the content is within half a point of target,
  // makes no progress, or a stroke is not taken.
  for (int strokes = 0;; ++strokes) {
    const Point now = view.contentOffset();
    const double dx = view.canScrollHorizontally() ? target.x - now.x : 0;
    const double dy = view.canScrollVertically() ? target.y - now.y : 0;
    const double remaining = std::hypot(dx, dy);
    if (remaining < 0.5) return;
    // A stroke that did not cut the remaining distance by at least half a point ends the loop. If
    // the content never left its starting offset, nothing scrolls it and the call throws;
    // otherwise that is as near as it goes.
    if (strokes > 0 && remaining >= left - 0.5) {
      if (now == first) break;
      return;  // as near as it goes (a paging view rests on its pages)
    }
    left = remaining;
    // The finger moves against the content, from the middle of the part of
    // the view it reaches, at most to that part's edges.
    const Rect area = reachableArea(view);
    // A reachable part 20 points or less across, in either direction, leaves no room for a stroke.
    if (area.width() <= 2 * kEdge || area.height() <= 2 * kEdge)
      throw std::runtime_error(std::string("scrolling a view not shown: ") + view.className());
    const Point centre =
        touchPointNear(view, Point{area.midX(), area.midY()}, Point{area.x() + kEdge, area.y() + kEdge});
    // Strokes are capped at half the reachable part less 10 points, keeping the finger inside it.
    // Example: an area 300 tall gives reachY 140, so a remaining dy of 500 is covered by several
    // strokes moving the finger up 140 each.
    const double reachX = area.width() / 2 - kEdge, reachY = area.height() / 2 - kEdge;
    if (!stroke(centre, std::clamp(-dx, -reachX, reachX), std::clamp(-dy, -reachY, reachY))) break;
  }
  throw std::runtime_error(std::string("nothing scrolls the ") + view.className() + " there");
}

void Driver::dragSlider(Slider& slider, double value) {
  window().layoutAll();
  const Rect f = slider.frameInWindow();
  // xForValue is measured from the slider's left edge, hence the frame's x is added.
  const double from = f.x() + slider.xForValue(slider.value());
  const double to = f.x() + slider.xForValue(value);
  // Only the thumb's current position is checked for cover, not the path or the end point.
  requireUncovered(slider, Point{from, f.midY()});
  touch(TouchPhase::Began, Point{from, f.midY()});
  // Straight to the value when the thumb moves less than a drag needs.
  touch(TouchPhase::Moved,
        Point{from + (to >= from ? 1 : -1) * TouchGesture::kDragThresholdPoints, f.midY()});
  // The finger ends on the value's x and lifts there. Only touch's own pumps run after it.
  touch(TouchPhase::Moved, Point{to, f.midY()});
  touch(TouchPhase::Ended, Point{to, f.midY()});
}

void Driver::selectSegment(SegmentedControl& control, int index) {
  const int count = static_cast<int>(control.numberOfSegments());
  // The index is checked against the segment count before any layout or touch.
  if (index < 0 || index >= count) throw std::runtime_error("no segment " + std::to_string(index));
  window().layoutAll();
  const Rect f = control.frameInWindow();
  // Segments are taken as equal widths. Example: 3 segments across a control at x 0, 300 wide:
  // index 1 is tapped at 300 * 1.5 / 3 = 150.
  const Point at{f.x() + f.width() * (index + 0.5) / count, f.midY()};
  requireUncovered(control, at);
  tapAt(at);
}

void Driver::selectSegment(SegmentedControl& control, const std::string& title) {
  for (std::size_t i = 0; i < control.numberOfSegments(); ++i)
    if (control.titleAt(i) == title) return selectSegment(control, static_cast<int>(i));
  throw std::runtime_error("no segment \"" + title + "\"");
}

void Driver::tapAnnotation(MapView& map, const Annotation& annotation) {
  // Throws when the map gives no view for the annotation; otherwise taps that view like any other.
  auto* view = map.viewForAnnotation(annotation);
  if (!view) throw std::runtime_error("annotation \"" + annotation.title + "\" has no view");
  tap(*view);
}

void Driver::deliverPicture(const std::string& file) {
  // The backend's chooser, when one is open, takes the file the way it
  // takes a user's choice.
  if (auto* chooser = PictureChooser::current(); chooser && chooser->answerOpen(file)) {
    settle();
    return;
  }
  // Without an open chooser, the newest modal screen decides. A QR reader gets the path and settle
  // waits for its work; settle throws if that times out.
  ViewController* top = topModal();
  if (auto* reader = dynamic_cast<QRReader*>(top)) {
    reader->readPictureFile(file);
    settle();
    return;
  }
  auto* picker = dynamic_cast<ImagePicker*>(top);
  if (!picker) throw std::runtime_error("no photo picker or QR reader on screen");
  // An image picker gets the file's raw bytes, read whole; a missing or unreadable file throws
  // before delivery.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("no picture file " + file);
  picker->deliverPicture(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
  pump();
}

void Driver::type(const std::string& text) {
  // Checks before typing, so text never goes nowhere. type(field, text) taps first so the field
  // becomes the first responder.
  if (!window().firstResponderInput()) throw std::runtime_error("typing without a first responder");
  window().typeText(text);
  pump();
}

void Driver::type(TextField& field, const std::string& text) {
  tap(field);
  type(text);
}

void Driver::deleteBackward() {
  window().deleteBackward();
  pump();
}

void Driver::pressReturn() {
  window().pressReturn();
  pump();
}

TableViewCell& Driver::showRow(TableView& table, IndexPath path) {
  // Only the upper bound of the row is checked here.
  if (path.row >= table.numberOfRows(path.section))
    throw std::runtime_error("no row " + std::to_string(path.section) + "/" + std::to_string(path.row));
  // The finger scrolls the whole row into the part of the table it reaches.
  const Rect row = table.rectForRow(path);
  const Rect area = reachableArea(table);
  // top and bottom bound the reachable part in the table's own frame coordinates, for comparison
  // with content positions through the offset.
  const double top = area.y() - table.frameInWindow().y();  // of the area, in the table's frame
  const double bottom = area.maxY() - table.frameInWindow().y();
  double y = table.contentOffset().y;
  if (row.y() < y + top) y = row.y() - top;
  // Example: top 0, bottom 400, offset 0, a row at y 500 with height 44: maxY 544 > 400, so y
  // becomes 144. The bottom check runs last, so for a row taller than the area its bottom edge
  // wins.
  if (row.maxY() > y + bottom) y = row.maxY() - bottom;
  if (y != table.contentOffset().y) scrollTo(table, Point{table.contentOffset().x, y});
  // The cell is read after any scroll; if the row still has no cell, the call throws.
  auto* cell = table.cellForRow(path);
  if (!cell) throw std::runtime_error("row not shown");
  return *cell;
}

void Driver::selectRow(TableView& table, IndexPath path) {
  tap(showRow(table, path));
}

bool Driver::swipeToDelete(TableView& table, IndexPath path, bool confirm) {
  TableViewCell& cell = showRow(table, path);
  // A finger drawn from the right of the row towards its left.
  const Rect f = cell.frameInWindow();
  // The finger starts three quarters across the row and moves half its width left, ending a
  // quarter across.
  const Point from{f.x() + f.width() * 0.75, f.midY()};
  requireUncovered(cell, from);
  // The stroke's own result is not used; whether the delete button showed is read from the table.
  stroke(from, -f.width() / 2, 0);
  const bool shown = table.rowShowingDelete() == path;
  if (shown && confirm) {
    // The cell for the row is looked up again after the swipe, and its confirmation button must
    // exist to be tapped.
    auto* cellNow = table.cellForRow(path);
    tap(require(cellNow ? cellNow->deleteConfirmationButton() : nullptr, "the row's delete button"));
  }
  return shown;
}

Alert* Driver::alert() {
  auto& alerts = window().alerts();
  // The newest alert is the last in the window's list.
  return alerts.empty() ? nullptr : alerts.back().get();
}

void Driver::pressAlertButton(int index) {
  Alert* a = alert();
  if (!a) throw std::runtime_error("no alert on screen");
  // The index is checked against the alert's button count and then against the buttons actually
  // drawn, since the drawn buttons are matched by position.
  if (index < 0 || index >= a->numberOfButtons())
    throw std::runtime_error("alert has no button " + std::to_string(index));
  // The alert's buttons are drawn in index order.
  auto buttons = buttonsIn(*a->view());
  if (index >= static_cast<int>(buttons.size())) throw std::runtime_error("alert button not drawn");
  tap(*buttons[static_cast<std::size_t>(index)]);
}

void Driver::pressAlertButton(const std::string& title) {
  Alert* a = alert();
  if (!a) throw std::runtime_error("no alert on screen");
  // indexOfButton returns a negative value for a missing title.
  const int index = a->indexOfButton(title);
  if (index < 0) throw std::runtime_error("alert has no button \"" + title + "\"");
  pressAlertButton(index);
}

ActionSheet* Driver::actionSheet() {
  auto& sheets = window().actionSheets();
  return sheets.empty() ? nullptr : sheets.back().get();
}

void Driver::pickActionSheetButton(const std::string& title) {
  ActionSheet* sheet = actionSheet();
  if (!sheet) throw std::runtime_error("no action sheet on screen");
  const int index = sheet->indexOfButton(title);
  if (index < 0) throw std::runtime_error("action sheet has no button \"" + title + "\"");
  // Mapping the sheet's button index to the drawn buttons assumes they are drawn in index order,
  // as for alerts.
  auto buttons = buttonsIn(*sheet->view());
  if (index >= static_cast<int>(buttons.size())) throw std::runtime_error("action sheet button not drawn");
  tap(*buttons[static_cast<std::size_t>(index)]);
}

void Driver::finishLoad(WebView& web) {
  pump();  // a load just asked for starts on the next turn of the loop
  // Throws when no load is in progress, even after the pump has let a just-requested load start.
  if (!web.isLoading()) throw std::runtime_error("web view is not loading");
  web.finishLoad();
  pump();
}

void Driver::failLoad(WebView& web, const std::string& error) {
  pump();
  if (!web.isLoading()) throw std::runtime_error("web view is not loading");
  web.failLoad(error);
  pump();
}

bool Driver::navigate(WebView& web, const std::string& url, NavigationType type) {
  // The delegate's decision is captured before the pump runs whatever the navigation scheduled.
  const bool allowed = web.requestNavigation(url, type);
  pump();
  return allowed;
}

bool Driver::navigateFrame(WebView& web, const std::string& url, NavigationType type) {
  const bool allowed = web.requestFrameNavigation(url, type);
  pump();
  return allowed;
}

void Driver::deliverLocation(double latitude, double longitude, double accuracy) {
  platform::Location location;
  location.latitude = latitude;
  location.longitude = longitude;
  location.horizontalAccuracy = accuracy;
  // The timestamp comes from the host's clock, so under a test's manual clock it is test time.
  location.timestamp = host_->now();
  requireLocation().deliver(location);
  pump();
}

void Driver::deliverHeading(double degrees) {
  platform::Heading heading;
  heading.magneticHeading = degrees;
  // True and magnetic headings are set equal.
  heading.trueHeading = degrees;
  heading.timestamp = host_->now();
  requireLocation().deliverHeading(heading);
  pump();
}

void Driver::deliverLocationError(platform::LocationError error) {
  requireLocation().deliverError(error);
  pump();
}

void Driver::replayTrack(std::vector<platform::Location> track, double speed) {
  // The replay is created on first use, bound to the location source and main loop. Later calls
  // restart it with the new track.
  if (!replay_)
    replay_ = std::make_unique<platform::TrackReplay>(requireLocation(), platform::ctx().mainLoop);
  replay_->start(std::move(track), speed);
  pump();
}

platform::SimulatedLocationSource& Driver::requireLocation() {
  auto* source = host_->location();
  // A null source from the host means positions come from a real service and cannot be fed.
  if (!source) throw std::runtime_error("positions come from a real location service");
  return *source;
}

void Driver::pump() {
  // Layout after running the loop keeps frames current for the next lookup or hit test.
  host_->pump();
  window().layoutAll();
}

void Driver::advance(double seconds) {
  host_->advance(seconds);
  pump();
}

void Driver::settle() {
  // A settle that times out throws. There is no pump afterwards, only a layout.
  if (!host_->settle()) throw std::runtime_error("work did not settle");
  window().layoutAll();
}

}  // namespace ui::testing
