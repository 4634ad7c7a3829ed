#pragma once

#include <string>

namespace wandora {

// Text formatting for the screens and the local pages.
class WDRFormatter {
 public:
  // Play time "mm:ss" from whole seconds; minutes are not wrapped into hours
  // (3600 gives "60:00").
  static std::string timeformatFromSeconds(int seconds);
};

}  // namespace wandora
