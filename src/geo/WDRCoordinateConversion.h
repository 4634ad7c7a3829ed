#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Location.h"

namespace wandora {

// Shifts positions between the world system ("earth") and the national map
// system ("mars") through the guide server's "geo" module. Blocking; the
// answer's `geoLatLng` object gives the shifted position, anything else
// leaves the position as it was.
class WDRCoordinateConversion {
 public:
  static constexpr const char* kModule = "geo";

  static platform::Location fromEarthToMars(const platform::Location& location);
  static platform::Location fromMarsToEarth(const platform::Location& location);

  // The form text sent: "latitude=<v>&longitude=<v>", written with ten
  // significant digits so that the server shifts the position it was given
  // (six, as "%g" writes them, would move it by up to about 50 m).
  static std::string parameters(const platform::Location& location);
  // The shifted position read from an answer, or `input` when the answer has
  // no usable `geoLatLng` object.
  static platform::Location readAnswer(std::string_view answer, const platform::Location& input);

 private:
  static platform::Location convert(const char* action, const platform::Location& location);
};

}  // namespace wandora
