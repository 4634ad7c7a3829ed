/*
 * Converts between zoom levels and map spans through the zoom-20 pixel space. It also picks an
 * automatic zoom from a distance using doubling bands. Every function is static and keeps no
 * state.
 */
#include "geo/MapZoom.h"

#include <algorithm>
#include <cmath>

#include "geo/WebMercator.h"

namespace wandora {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBandUnit = 56.25;  // 12.5 * 4.5 metres
}  // namespace

MapSpan MapZoom::coordinateSpanWithMapView(const MapScreenSize& viewSize, const Coordinate& center,
                                           double zoom) {
  const double centerX = WebMercator::longitudeToPixelSpaceX(center.longitude);
  const double centerY = WebMercator::latitudeToPixelSpaceY(center.latitude);
  // Each level below 20 doubles the pixel-space distance that one view point covers: zoom 18 gives
  // a scale of 4.
  const double scale = std::pow(2.0, 20.0 - zoom);
  const double scaledWidth = viewSize.width * scale;
  const double scaledHeight = viewSize.height * scale;
  const double left = centerX - scaledWidth / 2;
  const double top = centerY - scaledHeight / 2;
  MapSpan span;
  span.longitudeDelta =
      WebMercator::pixelSpaceXToLongitude(left + scaledWidth) - WebMercator::pixelSpaceXToLongitude(left);
  span.latitudeDelta =
      -(WebMercator::pixelSpaceYToLatitude(top + scaledHeight) - WebMercator::pixelSpaceYToLatitude(top));
  return span;
}

MapRegion MapZoom::setCenterCoordinate(const Coordinate& center, unsigned zoomLevel,
                                       const MapScreenSize& viewSize) {
  const unsigned zoom = zoomLevel > 27 ? kMaxZoomLevel : zoomLevel;
  return {center, coordinateSpanWithMapView(viewSize, center, zoom)};
}

int MapZoom::getZoomLevel(const MapSpan& span, double viewWidth) {
  const double ratio = span.longitudeDelta * WebMercator::kPixelRadius * kPi / (180.0 * viewWidth);
  // An empty span or view has no level; keep the result within the levels
  // that exist instead of overflowing the integer.
  if (!(ratio > 0.0) || !std::isfinite(ratio)) return static_cast<int>(kMaxZoomLevel);
  // Example: a ratio of 8 has log2 of 3 and gives level 18. The clamp keeps very small or very
  // large ratios within 0 to kMaxZoomLevel.
  const double level = 21.0 - std::round(std::log2(ratio));
  return static_cast<int>(std::clamp(level, 0.0, static_cast<double>(kMaxZoomLevel)));
}

int MapZoom::autoMapLevelForDistance(double d) {
  for (int i = 0; i <= 18; ++i) {
    const double lower = kBandUnit * std::ldexp(1.0, i - 1);
    const double upper = kBandUnit * std::ldexp(1.0, i);
    // Bands are open at both ends, so a distance exactly on a band limit matches neither
    // neighbour. For example, d = 100 lies between 56.25 and 112.5 (i = 1) and yields 17.
    if (lower < d && d < upper) return 18 - i;
  }
  return kDefaultAutoLevel;
}

}  // namespace wandora
