#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/TestContext.h"
#include "ui/ActionSheet.h"
#include "ui/Alert.h"
#include "ui/ScrollView.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/WebView.h"
#include "ui/Window.h"

namespace ui::testing {

// Drives the headless toolkit the way a user would, on the test thread
// (which is the interface thread of the TestContext). Lookups search the
// views shown in the window (hidden views and their children are skipped);
// actions that find nothing throw std::runtime_error naming what was sought.
class Driver {
 public:
  explicit Driver(platform::testing::TestContext& context);

  Window& window() { return Window::main(); }

  // Lookup.
  std::vector<View*> findAll(const std::function<bool(View&)>& match);
  View* find(const std::function<bool(View&)>& match);
  View* findByTag(int tag);
  // Exact text of a label, button title, text field or text view.
  View* findByText(const std::string& text);
  View* findByClass(const std::string& className);
  View* findByAccessibilityLabel(const std::string& label);
  template <typename T>
  T* findKind() {
    return dynamic_cast<T*>(find([](View& v) { return dynamic_cast<T*>(&v) != nullptr; }));
  }
  // Every text shown (for assertions on a whole screen).
  std::vector<std::string> visibleTexts();

  // Touches. A tap goes through hit testing at the view's centre, so a view
  // covered by another (an alert, the wait view) does not get it.
  void tap(View& view);
  void tapText(const std::string& text);
  void tapTag(int tag);
  void tapAt(Point windowPoint);
  void longPress(View& view);
  void drag(View& view, double dx, double dy);
  void scrollTo(ScrollView& view, Point offset);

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
  const std::vector<std::string>& scripts(WebView& web) { return web.evaluatedScripts(); }

  // Location.
  void deliverLocation(double latitude, double longitude, double accuracy = 5.0);
  void deliverHeading(double degrees);
  void deliverLocationError(platform::LocationError error);

  // Time and work.
  void pump();
  void advance(double seconds);
  void settle();

 private:
  void collect(View& view, const std::function<bool(View&)>& match, std::vector<View*>& out);
  View& require(View* view, const std::string& what);

  platform::testing::TestContext& context_;
};

}  // namespace ui::testing
