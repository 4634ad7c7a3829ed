#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "geo/Coordinate.h"
#include "platform/Location.h"

namespace wandora {

// The map provider's encoded-polyline format (factor 1e-5): each point is a
// latitude delta and a longitude delta, each written as five-bit chunks in
// characters offset by 63, a chunk of 32 or more announcing another chunk.
class Polyline {
 public:
  // `decodePolyLine:`. Never reads past the end of the text: a point whose
  // last value is cut off (a final character that still announces another
  // chunk, or a latitude without its longitude) is dropped, so a truncated
  // route ends at its last complete point. Each coordinate goes through
  // single precision (as the route drawing expects).
  static std::vector<platform::Location> decodePolyLine(std::string_view encoded);

  // The inverse, for servers and tests: values rounded to 1e-5 degrees.
  static std::string encode(const std::vector<Coordinate>& points);
};

}  // namespace wandora
