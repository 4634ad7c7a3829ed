#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geo/Coordinate.h"
#include "geo/MapAnnotations.h"
#include "geo/MapGeometry.h"
#include "platform/Location.h"

namespace wandora {

// A route from the user to a place, asked from the map provider's
// directions interface ("/maps/api/directions/json"), and what the route map
// needs to draw it.
class WDRNavRoute {
 public:
  static constexpr const char* kDirectionsPath = "/maps/api/directions/json";
  // Used when there is no origin or it is not in the north-eastern quadrant.
  static constexpr const char* kDefaultOrigin = "30.252594133,120.135965156";

  // `calculate_routes_from:`: the decoded overview line of the first route
  // from `origin` (the stored, converted position) to `destination` (the
  // place's world pair); none when the request failed, the answer was not
  // JSON or had no routes. Blocks; run it off the interface thread.
  static std::optional<std::vector<platform::Location>> calculate_routes_from(
      const std::optional<platform::Location>& origin, const Coordinate& destination);

  // The origin text: "%f,%f", or kDefaultOrigin without an origin or when its
  // latitude or longitude is 0 or less.
  static std::string originText(const std::optional<platform::Location>& origin);
  static std::optional<std::string> directionsAddress(const std::optional<platform::Location>& origin,
                                                      const Coordinate& destination);
  // Reads routes[0].overview_polyline.points of an answer and decodes it.
  static std::optional<std::vector<platform::Location>> readAnswer(std::string_view answer);

  // The start marker at the first point and the end marker at the last one
  // (the same point for a one-point route); none for no points.
  static std::optional<std::pair<CustomAnnotation, CustomAnnotation>> routeMarkers(
      const std::vector<platform::Location>& points);

  // Bounding rectangle of the route in map points (origin = minimum x and y,
  // size = maximum - minimum); an empty rectangle for no points.
  static MapRect routeRect(const std::vector<platform::Location>& points);
};

}  // namespace wandora
