/*
 * Parses tours and plays them through a Driver. A tour is a text of one step per line: a verb and
 * its words. Tour::parse splits each line into words (double quotes keep spaces), skips blank and
 * # lines, and rejects unknown verbs with the line number. TourPlayer::play runs the steps in
 * order and stops at the first exception, returning the line number, the source line and the
 * message. Many steps refuse to act while an alert is up. Failed lookups name the closest texts on
 * screen, ranked by edit distance over Unicode characters.
 */
#include "ui/testing/Tour.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

#include "platform/Context.h"
#include "platform/GpxTrack.h"
#include "ui/Alert.h"
#include "ui/MapView.h"
#include "ui/NavigationController.h"
#include "ui/SegmentedControl.h"
#include "ui/TabBarController.h"
#include "ui/WebView.h"

namespace ui::testing {
namespace {

// A quoted word is taken verbatim, without escapes: `tap "Save all"` gives ["tap", "Save all"],
// and "" gives an empty word. An unclosed quote throws with the line number.
std::vector<std::string> splitWords(const std::string& line, int number) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      const auto end = line.find('"', i + 1);
      if (end == std::string::npos)
        throw std::runtime_error("line " + std::to_string(number) + ": a quote is not closed");
      words.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    auto end = line.find_first_of(" \t", i);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

double number(const TourStep& step, const std::string& word) {
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  // The whole word must parse, so "3x" and "" both throw.
  if (word.empty() || *end != '\0') throw std::runtime_error("\"" + word + "\" is not a number");
  (void)step;
  return value;
}

void collectVisible(ViewController* controller, std::vector<ViewController*>& out);

// For a navigation or tab container, only its top or selected child is taken. Its other visible
// children are then added, skipping any already collected so the top one is not listed twice.
void collectChildren(ViewController* controller, std::vector<ViewController*>& out) {
  if (auto* nav = dynamic_cast<NavigationController*>(controller)) {
    collectVisible(nav->topViewController(), out);
  } else if (auto* tabs = dynamic_cast<TabBarController*>(controller)) {
    collectVisible(tabs->selectedViewController(), out);
  }
  for (auto* child : controller->visibleChildren())
    if (std::find(out.begin(), out.end(), child) == out.end()) collectVisible(child, out);
}

void collectVisible(ViewController* controller, std::vector<ViewController*>& out) {
  if (!controller) return;
  out.push_back(controller);
  collectChildren(controller, out);
  // Pre-order: the controller, then its children, then its chain of modal controllers.
  if (controller->modalViewController()) collectVisible(controller->modalViewController(), out);
}

// The screen the user navigated to: through modal screens, the top of
// navigation stacks and the selected tab (not the pages a screen embeds).
ViewController* frontScreen() {
  // Each step prefers a modal screen over a navigation stack's top, and that over a tab
  // container's selected tab. The walk stops at a screen with none of these.
  ViewController* screen = Window::main().rootViewController();
  while (screen) {
    if (screen->modalViewController()) {
      screen = screen->modalViewController();
    } else if (auto* nav = dynamic_cast<NavigationController*>(screen); nav && nav->topViewController()) {
      screen = nav->topViewController();
    } else if (auto* tabs = dynamic_cast<TabBarController*>(screen); tabs && tabs->selectedViewController()) {
      screen = tabs->selectedViewController();
    } else {
      break;
    }
  }
  return screen;
}

// The characters of a UTF-8 text (a malformed byte counts as one).
std::u32string characters(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The length comes from the lead byte: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4, and
    // any other byte counts as 1 on its own.
    const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // The mask keeps the lead byte's payload bits: for length 2, 0x3F >> 1 = 0x1F.
    char32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
    // Each continuation byte adds 6 bits; a sequence cut off by the end of the text stops early.
    // Example: bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9.
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(code);
    i += length;
  }
  return out;
}

std::size_t editDistance(const std::u32string& a, const std::u32string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // Levenshtein distance kept in one row: diagonal holds the previous row's value at j-1.
      // Example: "cat" and "cut" are at distance 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Segmented controls on screen with a segment of that title.
std::vector<SegmentedControl*> segmentsTitled(Driver& driver, const std::string& title) {
  std::vector<SegmentedControl*> found;
  for (View* view : driver.findAll([](View& v) { return dynamic_cast<SegmentedControl*>(&v) != nullptr; })) {
    auto& control = static_cast<SegmentedControl&>(*view);
    // A control is added once per matching segment, so one with two segments of that title appears
    // twice.
    for (std::size_t i = 0; i < control.numberOfSegments(); ++i)
      if (control.titleAt(i) == title) found.push_back(&control);
  }
  return found;
}

std::vector<ViewController*> visibleControllers() {
  std::vector<ViewController*> out;
  collectVisible(Window::main().rootViewController(), out);
  return out;
}

}  // namespace

std::string nearestNames(const std::string& wanted, const std::vector<std::string>& names,
                         std::size_t count) {
  const auto target = characters(wanted);
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (const auto& name : names) {
    // Empty names and repeats are skipped, so each name is ranked once.
    if (name.empty() || std::any_of(ranked.begin(), ranked.end(), [&](auto& r) { return r.second == name; }))
      continue;
    ranked.emplace_back(editDistance(target, characters(name)), name);
  }
  // The stable sort keeps first-seen order among names at equal distance.
  std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::string out;
  for (std::size_t i = 0; i < ranked.size() && i < count; ++i)
    out += (out.empty() ? "\"" : ", \"") + ranked[i].second + "\"";
  // Up to `count` names, quoted and joined by ", ", or the word "nothing" when none remain.
  return out.empty() ? "nothing" : out;
}

std::string TourPlayer::notFound(const std::string& text) {
  // What a reader of the failure can reach instead: texts shown, names
  // given for accessibility and segment titles.
  std::vector<std::string> names = driver_.visibleTexts();
  // Labelled views add their label, and segmented controls add every segment title; an empty label
  // from an unlabelled control is dropped by nearestNames.
  for (View* view : driver_.findAll([](View& v) {
         return !v.accessibilityLabel().empty() || dynamic_cast<SegmentedControl*>(&v) != nullptr;
       })) {
    names.push_back(view->accessibilityLabel());
    if (auto* control = dynamic_cast<SegmentedControl*>(view))
      for (std::size_t i = 0; i < control->numberOfSegments(); ++i)
        names.push_back(control->titleAt(i));
  }
  return "no view on screen: text \"" + text + "\" (nearest: " + nearestNames(text, names, 5) + ")";
}

std::string screenNameOf(const ViewController& controller) {
  // typeid on a reference to a polymorphic class gives the dynamic type. It is demangled through
  // the Itanium ABI call and freed with free.
  const char* mangled = typeid(controller).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const auto colon = name.rfind("::");
  // Falls back to the mangled name when demangling fails, then keeps what follows the last "::":
  // "app::MapScreen" gives "MapScreen".
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

Tour Tour::parse(const std::string& text) {
  // Every verb run handles must be listed here, or parse rejects the tour before it plays.
  static const std::vector<std::string> kVerbs = {"expect",   "tap",    "type",   "back",   "alert", "wait",
                                                  "location", "shot",   "track",  "link",   "drag",  "follow",
                                                  "pick",     "rotate", "marker", "dismiss"};
  Tour tour;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // A trailing carriage return is dropped, so files with CRLF endings parse the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto words = splitWords(line, number);
    // A line counts as a comment when its first word starts with #, even if that word was quoted.
    if (words.empty() || words.front().starts_with("#")) continue;
    // The step keeps its line number, verb, remaining words and original text for error messages.
    TourStep step{number, words.front(), {words.begin() + 1, words.end()}, line};
    if (std::find(kVerbs.begin(), kVerbs.end(), step.verb) == kVerbs.end())
      throw std::runtime_error("line " + std::to_string(number) + ": unknown step \"" + step.verb + "\"");
    tour.steps.push_back(std::move(step));
  }
  return tour;
}

Tour Tour::load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("no tour " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str());
}

std::vector<std::string> TourPlayer::visibleScreens() {
  std::vector<std::string> names;
  for (auto* controller : visibleControllers())
    names.push_back(screenNameOf(*controller));
  return names;
}

View* TourPlayer::reachable(const std::vector<View*>& views) {
  driver_.window().layoutAll();
  for (auto* view : views) {
    const Rect f = view->frameInWindow();
    View* hit = driver_.window().hitTest(Point{f.midX(), f.midY()});
    if (hit && (hit == view || hit->isDescendantOf(view) || view->isDescendantOf(hit))) return view;
  }
  // With no view reachable, the first is returned anyway, so the driver's later tap throws its
  // covered-view error. Callers pass a non-empty list.
  return views.front();
}

void TourPlayer::requireNoAlert(const TourStep&) {
  if (auto* alert = driver_.alert())
    throw std::runtime_error("an alert nobody expected: \"" + alert->title() + "\" \"" + alert->message() +
                             "\"");
}

void TourPlayer::run(const TourStep& step) {
  const auto& w = step.words;
  auto need = [&](std::size_t count) {
    // Each verb needs an exact word count, not a minimum.
    if (w.size() != count) throw std::runtime_error("takes " + std::to_string(count) + " word(s)");
  };
  if (step.verb == "expect") {
    need(1);
    requireNoAlert(step);
    const auto names = visibleScreens();
    // A front screen whose type name equals the placeholderName option fails the step.
    if (auto* front = frontScreen(); front && screenNameOf(*front) == options_.placeholderName)
      throw std::runtime_error("the screen on top is a stand-in: \"" + front->title() + "\"");
    // The named screen may be any visible controller, not only the front one.
    if (std::find(names.begin(), names.end(), w[0]) == names.end()) {
      std::string shown;
      for (const auto& name : names)
        shown += (shown.empty() ? "" : ", ") + name;
      throw std::runtime_error(w[0] + " is not on screen (on screen: " + shown + ")");
    }
  } else if (step.verb == "tap") {
    requireNoAlert(step);
    if (w.size() == 2 && w[0] == "tab") {
      // "tap tab N" taps the view tagged firstTabTag + N; N is parsed as a number and truncated.
      driver_.tapTag(options_.firstTabTag + static_cast<int>(number(step, w[1])));
    } else if (w.size() == 2 && w[0] == "tag") {
      driver_.tapTag(static_cast<int>(number(step, w[1])));
    } else {
      need(1);
      // A view showing the text, else one named so for accessibility (a
      // text field by its caption, a picture button by what it does), else
      // a segment of a segmented control by its title. Of several, the one
      // a finger reaches: a page of a ring or a screen under another may
      // show the same text out of sight.
      auto shown = driver_.findAll([&](View& v) { return v.displayedText() == w[0]; });
      if (shown.empty()) shown = driver_.findAll([&](View& v) { return v.accessibilityLabel() == w[0]; });
      if (shown.empty()) {
        auto segments = segmentsTitled(driver_, w[0]);
        if (segments.empty()) throw std::runtime_error(notFound(w[0]));
        std::vector<View*> controls(segments.begin(), segments.end());
        // The reachable control among those with that title is chosen, then its segment is
        // selected by title.
        driver_.selectSegment(static_cast<SegmentedControl&>(*reachable(controls)), w[0]);
        return;
      }
      driver_.tap(*reachable(shown));
    }
  } else if (step.verb == "type") {
    need(1);
    requireNoAlert(step);
    driver_.type(w[0]);
  } else if (step.verb == "back") {
    need(0);
    requireNoAlert(step);
    // The back button of the screen on top (a screen presented over another
    // has its own), else the one a finger can reach.
    auto* front = frontScreen();
    // The front screen's left bar item is preferred when its custom view shows that exact text;
    // otherwise any view showing it, the reachable one first.
    auto item = front ? front->navigationItem().leftBarButtonItem() : nullptr;
    if (item && item->customView && item->customView->displayedText() == "返回") {
      driver_.tap(*item->customView);
    } else {
      auto buttons = driver_.findAll([](View& v) { return v.displayedText() == "返回"; });
      if (buttons.empty()) throw std::runtime_error("no back button");
      driver_.tap(*reachable(buttons));
    }
  } else if (step.verb == "alert") {
    need(1);
    auto* alert = driver_.alert();
    if (!alert) throw std::runtime_error("no alert on screen");
    // A missing button is reported with the nearest titles the alert does have.
    if (alert->indexOfButton(w[0]) < 0) {
      std::vector<std::string> buttons;
      for (int i = 0; i < alert->numberOfButtons(); ++i)
        buttons.push_back(alert->buttonTitleAt(i));
      throw std::runtime_error("the alert \"" + alert->title() + "\" has no button \"" + w[0] +
                               "\" (nearest: " + nearestNames(w[0], buttons, 5) + ")");
    }
    driver_.pressAlertButton(w[0]);
  } else if (step.verb == "dismiss") {
    // Alerts that only some configurations raise (a service that is not
    // configured) are answered when they show; none is fine.
    need(1);
    // Presses until there is no alert or the newest lacks that button, and throws on the eleventh.
    for (int answered = 0; driver_.alert() && driver_.alert()->indexOfButton(w[0]) >= 0; ++answered) {
      if (answered == 10) throw std::runtime_error("alerts keep coming");
      driver_.pressAlertButton(w[0]);
    }
  } else if (step.verb == "wait") {
    need(1);
    if (w[0] == "idle") {
      driver_.settle();
    } else if (char* end = nullptr; std::strtod(w[0].c_str(), &end), end && *end == '\0') {
      driver_.advance(number(step, w[0]));
    } else {
      constexpr double kLongestWait = 120, kTurn = 0.1;
      // Polls every 0.1 s of host time, 1200 turns at most, checking before each advance so text
      // already shown passes at once.
      for (double waited = 0; !driver_.findByText(w[0]); waited += kTurn) {
        if (waited >= kLongestWait)
          throw std::runtime_error("\"" + w[0] + "\" did not show within two minutes (nearest: " +
                                   nearestNames(w[0], driver_.visibleTexts(), 5) + ")");
        driver_.advance(kTurn);
      }
    }
  } else if (step.verb == "location") {
    need(2);
    driver_.deliverLocation(number(step, w[0]), number(step, w[1]));
  } else if (step.verb == "track") {
    if (w.empty() || w.size() > 2) throw std::runtime_error("takes a track name and a speed");
    // A name ending in .gpx is a path. Otherwise it names a file under the resources' tracks
    // folder. Speed defaults to 1.0.
    const std::filesystem::path file = w[0].ends_with(".gpx")
                                           ? std::filesystem::path(w[0])
                                           : platform::ctx().resources / "tracks" / (w[0] + ".gpx");
    auto track = platform::readGpxTrackFile(file.string());
    if (!track || track->empty()) throw std::runtime_error("no positions in " + file.string());
    driver_.replayTrack(std::move(*track), w.size() == 2 ? number(step, w[1]) : 1.0);
  } else if (step.verb == "drag") {
    // A finger drags the view showing the text (or named so) by DX, DY.
    need(3);
    requireNoAlert(step);
    auto shown = driver_.findAll([&](View& v) { return v.displayedText() == w[0]; });
    if (shown.empty()) shown = driver_.findAll([&](View& v) { return v.accessibilityLabel() == w[0]; });
    if (shown.empty()) throw std::runtime_error(notFound(w[0]));
    // The view found by text, else by accessibility label, is dragged; of several, the reachable
    // one.
    driver_.drag(*reachable(shown), number(step, w[1]), number(step, w[2]));
  } else if (step.verb == "link") {
    // The page in view goes to that address: a data: address is a command
    // its own scripts send through their frame (as a tap on one of its
    // buttons does); any other is a link followed in the page.
    need(1);
    requireNoAlert(step);
    // The last visible web view in tree order is used.
    auto pages = driver_.findAll([](View& v) { return dynamic_cast<WebView*>(&v) && v.isVisibleInTree(); });
    if (pages.empty()) throw std::runtime_error("no page on screen");
    auto& page = static_cast<WebView&>(*pages.back());
    // data: addresses go through frame navigation, others as a followed link.
    if (w[0].starts_with("data:"))
      driver_.navigateFrame(page, w[0]);
    else
      driver_.navigate(page, w[0]);
  } else if (step.verb == "follow") {
    need(1);
    // The page in the web view on screen follows its link with that text,
    // as a tap on the link would (the page's own engine runs the click).
    auto* web = driver_.findKind<WebView>();
    if (!web) throw std::runtime_error("no web view on screen");
    // Backslashes and single quotes are escaped so the text fits in a JavaScript single-quoted
    // literal: It's becomes 'It\'s'.
    std::string quoted = "'";
    for (char c : w[0]) {
      if (c == '\\' || c == '\'') quoted += '\\';
      quoted += c;
    }
    quoted += "'";
    // The script clicks the first anchor whose trimmed text equals the word and returns 'yes',
    // else 'no'. findKind takes the first web view found.
    const auto clicked = web->evaluateJavaScript(
        "(function(){var l=document.getElementsByTagName('a');for(var i=0;i<l.length;i++){"
        "if(l[i].textContent.trim()===" +
        quoted + "){l[i].click();return 'yes';}}return 'no';})()");
    if (clicked != "yes") throw std::runtime_error("no link \"" + w[0] + "\" on the page");
  } else if (step.verb == "pick") {
    need(1);
    requireNoAlert(step);
    // The pictureFile option maps the word to a file path; without it the word is the path.
    driver_.deliverPicture(options_.pictureFile ? options_.pictureFile(w[0]) : w[0]);
  } else if (step.verb == "rotate") {
    // The phone is turned: "landscape" (a quarter to the left) or "portrait".
    need(1);
    if (w[0] == "landscape")
      driver_.rotate(InterfaceOrientation::LandscapeLeft);
    else if (w[0] == "portrait")
      driver_.rotate(InterfaceOrientation::Portrait);
    else
      throw std::runtime_error("turns to \"landscape\" or \"portrait\"");
  } else if (step.verb == "marker") {
    // A finger taps the marker of a map on screen whose title is the text;
    // a marker off the map's visible part (or covered) cannot be reached.
    need(1);
    requireNoAlert(step);
    driver_.window().layoutAll();
    auto maps = driver_.findAll([](View& v) { return dynamic_cast<MapView*>(&v) && v.isVisibleInTree(); });
    std::string inView;
    for (View* found : maps) {
      auto& map = static_cast<MapView&>(*found);
      for (const auto& annotation : map.annotations()) {
        auto* marker = map.viewForAnnotation(*annotation);
        if (!marker) continue;
        const Rect f = marker->frameInWindow();
        View* hit = driver_.window().hitTest(Point{f.midX(), f.midY()});
        // Only markers whose centre hits the marker or a view inside it count. Their titles are
        // listed in the error.
        if (!hit || (hit != marker && !hit->isDescendantOf(marker))) continue;
        if (annotation->title == w[0]) {
          driver_.tapAnnotation(map, *annotation);
          return;
        }
        inView += (inView.empty() ? "" : ", ") + annotation->title;
      }
    }
    throw std::runtime_error("no marker \"" + w[0] + "\" in view on a map (in view: " + inView + ")");
  } else if (step.verb == "shot") {
    need(1);
    // Whatever a picture shows must be reachable by name: a button showing
    // only a picture without one is reported (the picture is still taken,
    // so a gallery is complete; a test of the tours fails on the report).
    if (auto unnamed = driver_.unnamedPictureButtons(); !unnamed.empty()) {
      std::string which;
      for (View* button : unnamed) {
        // unnamedPictureButtons only lists buttons with an image, so front() exists. Each button
        // is named by its resource name, else by its file.
        const auto images = button->displayedImages();
        which += (which.empty() ? "" : ", ") +
                 (images.front().resourceName.empty() ? images.front().file : images.front().resourceName);
      }
      const std::string report = "shot " + w[0] + ": picture buttons without an accessibility name: " + which;
      // The report does not stop the step; the picture is still requested below.
      if (options_.report)
        options_.report(report);
      else
        std::cerr << "wandora: " << report << "\n";
    }
    if (!options_.shoot) throw std::runtime_error("this run takes no pictures");
    if (!options_.shoot(w[0])) throw std::runtime_error("the picture could not be written");
  }
}

std::optional<std::string> TourPlayer::play(const Tour& tour) {
  for (const auto& step : tour.steps) {
    try {
      run(step);
    } catch (const std::exception& e) {
      // The first failing step ends the tour; later steps do not run.
      return "line " + std::to_string(step.line) + ": " + step.source + ": " + e.what();
    }
  }
  return std::nullopt;
}

}  // namespace ui::testing
