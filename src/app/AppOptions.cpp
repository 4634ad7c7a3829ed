#include "app/AppOptions.h"

#include <cmath>
#include <cstdlib>

namespace wandora {

AppOptions parseAppOptions(const std::vector<std::string>& args) {
  AppOptions options;
  bool trackSpeedGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        options.errors.push_back(arg + " needs a value");
        return std::nullopt;
      }
      return args[++i];
    };
    if (arg == "--offline") {
      options.offline = true;
    } else if (arg == "--home") {
      if (auto v = value()) options.home = *v;
    } else if (arg == "--scale") {
      if (auto v = value()) {
        char* end = nullptr;
        const double scale = std::strtod(v->c_str(), &end);
        if (end && *end == '\0' && scale > 0) {
          options.scale = scale;
        } else {
          options.errors.push_back("--scale needs a positive number");
        }
      }
    } else if (arg == "--config") {
      if (auto v = value()) {
        auto eq = v->find('=');
        if (eq == std::string::npos || eq == 0) {
          options.errors.push_back("--config needs KEY=VALUE");
        } else {
          options.config[v->substr(0, eq)] = v->substr(eq + 1);
        }
      }
    } else if (arg == "--screenshot") {
      if (auto v = value()) options.screenshot = *v;
    } else if (arg == "--tour") {
      if (auto v = value()) options.tour = *v;
    } else if (arg == "--screenshots") {
      if (auto v = value()) options.screenshots = *v;
    } else if (arg == "--location-track") {
      if (auto v = value()) options.locationTrack = *v;
    } else if (arg == "--track-speed") {
      if (auto v = value()) {
        char* end = nullptr;
        const double speed = std::strtod(v->c_str(), &end);
        if (end && *end == '\0' && speed > 0 && std::isfinite(speed)) {
          options.trackSpeed = speed;
          trackSpeedGiven = true;
        } else {
          options.errors.push_back("--track-speed needs a positive number");
        }
      }
    } else {
      options.errors.push_back("unknown argument " + arg);
    }
  }
  if (options.screenshots && !options.tour) options.errors.push_back("--screenshots goes with --tour");
  if (trackSpeedGiven && !options.locationTrack)
    options.errors.push_back("--track-speed goes with --location-track");
  if (options.tour && options.screenshot)
    options.errors.push_back("--tour and --screenshot exclude each other");
  return options;
}

std::string appUsage() {
  return "usage: wandora [--home DIR] [--offline] [--scale N] [--config KEY=VALUE]... [--screenshot FILE]\n"
         "               [--tour NAME [--screenshots DIR]] [--location-track FILE [--track-speed N]]\n";
}

}  // namespace wandora
