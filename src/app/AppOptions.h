#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wandora {

// The command line of `wandora`:
//   wandora [--home DIR] [--offline] [--scale N] [--config KEY=VALUE]... [--screenshot FILE]
struct AppOptions {
  std::string home;
  bool offline = false;
  double scale = 2.0;
  std::map<std::string, std::string> config;
  std::optional<std::string> screenshot;
  std::vector<std::string> errors;  // unknown switches, missing values
};

AppOptions parseAppOptions(const std::vector<std::string>& args);
std::string appUsage();

}  // namespace wandora
