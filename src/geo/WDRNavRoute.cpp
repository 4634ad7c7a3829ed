/*
 * Asks the map provider for directions from the stored position to a place and turns the answer
 * into what the route map draws. calculate_routes_from builds the address with originText and
 * directionsAddress, posts it, and decodes the first route's overview line in readAnswer.
 * routeMarkers and routeRect then take that point list to place the start and end markers and to
 * fit the view. The request blocks, and a missing provider, failed post or unusable answer gives
 * none.
 */
#include "geo/WDRNavRoute.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/Json.h"
#include "geo/GeoHttp.h"
#include "geo/MapMarkers.h"
#include "geo/Polyline.h"
#include "geo/WebMercator.h"
#include "platform/Log.h"

namespace wandora {

namespace {
std::string pairText(double latitude, double longitude) {
  char buffer[96];
  // "%f" writes six decimals for each value, joined by a comma.
  std::snprintf(buffer, sizeof buffer, "%f,%f", latitude, longitude);
  return buffer;
}
}  // namespace

std::string WDRNavRoute::originText(const std::optional<platform::Location>& origin) {
  // Written as !(x > 0) so that a NaN coordinate also falls back to the default origin, as zero
  // and negative values do.
  if (!origin || !(origin->latitude > 0) || !(origin->longitude > 0)) return kDefaultOrigin;
  return pairText(origin->latitude, origin->longitude);
}

std::optional<std::string> WDRNavRoute::directionsAddress(const std::optional<platform::Location>& origin,
                                                          const Coordinate& destination) {
  auto base = GeoHttp::mapProviderBase();
  if (!base) return std::nullopt;
  // Both pairs are form-encoded before being put into the query; region=cn sets the provider's
  // region bias.
  return *base + kDirectionsPath + "?origin=" + GeoHttp::formEncode(originText(origin)) +
         "&destination=" + GeoHttp::formEncode(pairText(destination.latitude, destination.longitude)) +
         "&region=cn&sensor=true";
}

std::optional<std::vector<platform::Location>> WDRNavRoute::readAnswer(std::string_view answer) {
  auto document = json::Document::parse(answer);
  if (!document) return std::nullopt;
  auto routes = document->root().array("routes");
  if (routes.empty()) return std::nullopt;
  auto overview = routes.front().get("overview_polyline");
  auto points = overview ? overview->string("points") : std::nullopt;
  // A route without an overview line gives an empty list, which callers can tell apart from none
  // (no route at all).
  if (!points) return std::vector<platform::Location>{};
  return Polyline::decodePolyLine(*points);
}

std::optional<std::vector<platform::Location>> WDRNavRoute::calculate_routes_from(
    const std::optional<platform::Location>& origin, const Coordinate& destination) {
  auto address = directionsAddress(origin, destination);
  if (!address) {
    platform::log().warn("no map provider configured for directions");
    return std::nullopt;
  }
  auto answer = GeoHttp::postRequest(*address, std::nullopt);
  if (!answer) return std::nullopt;
  return readAnswer(*answer);
}

std::optional<std::pair<CustomAnnotation, CustomAnnotation>> WDRNavRoute::routeMarkers(
    const std::vector<platform::Location>& points) {
  if (points.empty()) return std::nullopt;
  CustomAnnotation start;
  start.coordinate = {points.front().latitude, points.front().longitude};
  start.custag = kRouteStartTag;
  CustomAnnotation end;
  end.coordinate = {points.back().latitude, points.back().longitude};
  end.custag = kRouteEndTag;
  // For a one-point route both markers share the same coordinate.
  return std::make_pair(start, end);
}

MapRect WDRNavRoute::routeRect(const std::vector<platform::Location>& points) {
  if (points.empty()) return {};
  // Starting the bounds at plus and minus infinity lets the first point set all four of them.
  double minX = std::numeric_limits<double>::infinity();
  double minY = minX;
  double maxX = -minX;
  double maxY = -minX;
  for (const auto& point : points) {
    const MapPoint p = WebMercator::mapPointForCoordinate({point.latitude, point.longitude});
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  // Points at map x 100 and 130 and y 50 and 40 give origin (100, 40) and size (30, 10); a single
  // point gives size zero.
  return {{minX, minY}, {maxX - minX, maxY - minY}};
}

}  // namespace wandora
