#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/testing/Driver.h"

namespace ui::testing {

// One line of a tour: a verb and its words ("quoted text" is one word).
struct TourStep {
  int line = 0;
  std::string verb;
  std::vector<std::string> words;
  std::string source;  // the line as written
};

// A tour is plain text, one step a line; blank lines and lines starting
// with # are skipped. Steps:
//   expect NAME            the screen NAME is on screen (and no stand-in)
//   tap "text" | tap tab N | tap tag N   (text shown, else an accessibility
//                          name, else the title of a segment)
//   type "text"            into the focused field
//   back                   the back button of the screen on top
//   alert "button"         presses that button of the alert on screen
//   dismiss "button"       presses that button of each alert on screen that
//                          has it, if any (an alert only some configurations
//                          raise)
//   follow "text"          the page in the web view on screen follows its link with that text
//   wait idle | wait SECONDS
//   wait "text"            until a view shows the text (two minutes at most)
//   location LAT LON       the device is at that position
//   track NAME [SPEED]     the device walks resources/tracks/NAME.gpx (or a
//                          .gpx path) at its timestamps, SPEED times faster
//   link "address"         the page in view follows a link to the address
//   drag "text" DX DY      drags the view (by text or accessibility name),
//                          moving its content by DX, DY points
//   pick "file"            the picture chooser (photo picker, QR reader)
//                          gets that picture file; the run may resolve the
//                          word first (an address of the guide's site)
//   marker "title"         taps the marker with that title on a map in view
//   shot NAME              writes a picture NAME.png (and reports a button
//                          showing only a picture without an accessibility name)
struct Tour {
  std::vector<TourStep> steps;

  // Throws std::runtime_error naming the line of a step it cannot read.
  static Tour parse(const std::string& text);
  static Tour load(const std::filesystem::path& file);
};

// Plays a tour through a driver, the same functions tests use.
class TourPlayer {
 public:
  struct Options {
    // Writes the picture of a `shot` step; false when it could not.
    std::function<bool(const std::string& name)> shoot;
    // Tags of the tab buttons: the first tab's tag (a tab bar of buttons).
    int firstTabTag = 22222;
    // The class name of stand-in screens, which a tour must not reach.
    std::string placeholderName = "PlaceholderScreen";
    // The local file a `pick` word names (by default the word itself).
    std::function<std::string(const std::string& word)> pictureFile;
    // Hears what a step found amiss without failing (a picture showing a
    // button without a name); by default it goes to the standard error.
    std::function<void(const std::string& report)> report;
  };

  TourPlayer(Driver& driver, Options options) : driver_(driver), options_(std::move(options)) {}

  // Plays every step; on the first that fails, the reason ("line 4: tap
  // \"杭州\": no view on screen: ...").
  std::optional<std::string> play(const Tour& tour);

  // The names of the screens on screen now, outermost first.
  static std::vector<std::string> visibleScreens();

 private:
  void run(const TourStep& step);
  void requireNoAlert(const TourStep& step);
  // Of views showing the same text, the first a finger reaches.
  View* reachable(const std::vector<View*>& views);
  // The failure of a step whose text is not on screen, with the nearest
  // texts that are.
  std::string notFound(const std::string& text);

  Driver& driver_;
  Options options_;
};

// Up to `count` of the names nearest the wanted one by their characters,
// nearest first, quoted and joined ("nothing" when there are none).
std::string nearestNames(const std::string& wanted, const std::vector<std::string>& names, std::size_t count);

// A controller's class name without its namespace ("WDRSelectCityController").
std::string screenNameOf(const ViewController& controller);

}  // namespace ui::testing
