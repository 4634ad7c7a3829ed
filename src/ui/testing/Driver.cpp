#include "ui/testing/Driver.h"

#include <stdexcept>

#include "ui/TextView.h"

namespace ui::testing {

Driver::Driver(platform::testing::TestContext& context) : context_(context) {}

void Driver::collect(View& view, const std::function<bool(View&)>& match, std::vector<View*>& out) {
  if (view.hidden() || view.alpha() <= 0.01) return;
  if (match(view)) out.push_back(&view);
  for (auto& child : view.subviews())
    collect(*child, match, out);
}

std::vector<View*> Driver::findAll(const std::function<bool(View&)>& match) {
  window().layoutAll();
  std::vector<View*> out;
  collect(window(), match, out);
  return out;
}

View* Driver::find(const std::function<bool(View&)>& match) {
  auto all = findAll(match);
  return all.empty() ? nullptr : all.front();
}

View* Driver::findByTag(int tag) {
  return find([tag](View& v) { return v.tag() == tag; });
}

View* Driver::findByText(const std::string& text) {
  return find([&](View& v) { return !text.empty() && v.displayedText() == text; });
}

View* Driver::findByClass(const std::string& className) {
  return find([&](View& v) { return className == v.className(); });
}

View* Driver::findByAccessibilityLabel(const std::string& label) {
  return find([&](View& v) { return v.accessibilityLabel() == label; });
}

std::vector<std::string> Driver::visibleTexts() {
  std::vector<std::string> texts;
  for (View* v : findAll([](View& v) { return !v.displayedText().empty(); }))
    texts.push_back(v->displayedText());
  return texts;
}

View& Driver::require(View* view, const std::string& what) {
  if (!view) throw std::runtime_error("no view on screen: " + what);
  return *view;
}

void Driver::tapAt(Point p) {
  window().tapAt(p);
  pump();
}

void Driver::tap(View& view) {
  window().layoutAll();
  if (!view.isVisibleInTree())
    throw std::runtime_error(std::string("tap on a view not shown: ") + view.className());
  const Rect f = view.frameInWindow();
  const Point centre{f.midX(), f.midY()};
  View* hit = window().hitTest(centre);
  if (!hit || (hit != &view && !hit->isDescendantOf(&view) && !view.isDescendantOf(hit)))
    throw std::runtime_error(std::string("tap on a covered view: ") + view.className() + " under " +
                             (hit ? hit->className() : "nothing"));
  window().tapView(*hit, hit->convertFromWindow(centre));
  pump();
}

void Driver::tapText(const std::string& text) {
  tap(require(findByText(text), "text \"" + text + "\""));
}

void Driver::tapTag(int tag) {
  tap(require(findByTag(tag), "tag " + std::to_string(tag)));
}

void Driver::longPress(View& view) {
  window().layoutAll();
  const Rect f = view.frameInWindow();
  window().longPressView(view, view.convertFromWindow(Point{f.midX(), f.midY()}));
  pump();
}

void Driver::drag(View& view, double dx, double dy) {
  window().layoutAll();
  const Rect f = view.frameInWindow();
  if (!window().scrollAt(Point{f.midX(), f.midY()}, dx, dy))
    throw std::runtime_error(std::string("nothing to drag under ") + view.className());
  pump();
}

void Driver::scrollTo(ScrollView& view, Point offset) {
  view.userDrag(offset.x - view.contentOffset().x, offset.y - view.contentOffset().y);
  pump();
}

void Driver::type(const std::string& text) {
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

void Driver::selectRow(TableView& table, IndexPath path) {
  if (path.row >= table.numberOfRows(path.section))
    throw std::runtime_error("no row " + std::to_string(path.section) + "/" + std::to_string(path.row));
  table.scrollToRow(path);
  auto* cell = table.cellForRow(path);
  if (!cell) throw std::runtime_error("row not shown");
  tap(*cell);
}

bool Driver::swipeToDelete(TableView& table, IndexPath path, bool confirm) {
  const bool shown = table.userSwipeRow(path);
  pump();
  if (shown && confirm) {
    table.userConfirmDelete(path);
    pump();
  }
  return shown;
}

Alert* Driver::alert() {
  auto& alerts = window().alerts();
  return alerts.empty() ? nullptr : alerts.back().get();
}

void Driver::pressAlertButton(int index) {
  Alert* a = alert();
  if (!a) throw std::runtime_error("no alert on screen");
  if (index < 0 || index >= a->numberOfButtons())
    throw std::runtime_error("alert has no button " + std::to_string(index));
  a->press(index);
  pump();
}

void Driver::pressAlertButton(const std::string& title) {
  Alert* a = alert();
  if (!a) throw std::runtime_error("no alert on screen");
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
  sheet->press(index);
  pump();
}

void Driver::finishLoad(WebView& web) {
  pump();  // a load just asked for starts on the next turn of the loop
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
  const bool allowed = web.requestNavigation(url, type);
  pump();
  return allowed;
}

void Driver::deliverLocation(double latitude, double longitude, double accuracy) {
  platform::Location location;
  location.latitude = latitude;
  location.longitude = longitude;
  location.horizontalAccuracy = accuracy;
  location.timestamp = context_.clock().now();
  context_.location().deliver(location);
  pump();
}

void Driver::deliverHeading(double degrees) {
  platform::Heading heading;
  heading.magneticHeading = degrees;
  heading.trueHeading = degrees;
  heading.timestamp = context_.clock().now();
  context_.location().deliverHeading(heading);
  pump();
}

void Driver::deliverLocationError(platform::LocationError error) {
  context_.location().deliverError(error);
  pump();
}

void Driver::pump() {
  while (context_.loop().runPending() > 0) {
  }
  window().layoutAll();
}

void Driver::advance(double seconds) {
  context_.loop().advance(context_.clock(), seconds);
  pump();
}

void Driver::settle() {
  if (!context_.settle()) throw std::runtime_error("work did not settle");
  window().layoutAll();
}

}  // namespace ui::testing
