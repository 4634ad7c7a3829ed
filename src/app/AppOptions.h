#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wandora {

// The command line of `wandora`, read with Qt's parser:
//   wandora [--home DIR] [--offline] [--scale N] [--config KEY=VALUE]... [--screenshot FILE]
//           [--tour NAME [--screenshots DIR]] [--location-track FILE [--track-speed N]]
struct AppOptions {
  std::string home;
  bool offline = false;
  double scale = 2.0;
  std::map<std::string, std::string> config;
  std::optional<std::string> screenshot;
  // A tour of resources/tours/NAME.tour (or a path to a .tour file) played in
  // the window; its pictures go to `screenshots`.
  std::optional<std::string> tour;
  std::optional<std::string> screenshots;
  // A GPX file replayed as the device's positions and headings at its
  // timestamps, `trackSpeed` times faster than recorded.
  std::optional<std::string> locationTrack;
  double trackSpeed = 1.0;
  bool help = false;                // --help: print appHelp() and exit
  bool version = false;             // --version: print appVersion() and exit
  std::vector<std::string> errors;  // unknown switches, missing values
};

AppOptions parseAppOptions(const std::vector<std::string>& args);
std::string appUsage();
// The usage lines and every switch explained (--help).
std::string appHelp();
// "wandora VERSION" and a line break (--version).
std::string appVersion();

}  // namespace wandora
