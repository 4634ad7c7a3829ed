/*
 * Looks up how hotspot and route markers are drawn and decides which coordinate pairs may carry a
 * marker. Each function depends only on its argument.
 */
#include "geo/MapMarkers.h"

#include <cmath>

namespace wandora {

namespace {
constexpr MapScreenSize kHotspotMarkerSize{36, 50};
constexpr MapScreenPoint kHotspotMarkerOffset{0, -25};
constexpr MapScreenSize kRouteMarkerSize{30, 30};
}  // namespace

MarkerLook hotspotMarkerLook(std::int32_t hotspotTypeId) {
  // Size and upward offset are set before the switch, so an unknown type keeps them and has no
  // image.
  MarkerLook look{std::nullopt, kHotspotMarkerSize, kHotspotMarkerOffset};
  switch (hotspotTypeId) {
    case 1:
      look.image = "intrest.png";
      break;
    case 2:
      look.image = "hotel.png";
      break;
    case 3:
      look.image = "foot.png";
      break;
    case 4:
      look.image = "shopping_.png";
      break;
    case 5:
      look.image = "fun_.png";
      break;
    default:
      break;  // the platform's default marker, moved up the same way
  }
  return look;
}

std::optional<MarkerLook> routeMarkerLook(std::int32_t custag) {
  if (custag == kRouteStartTag) return MarkerLook{kRouteStartImage, kRouteMarkerSize, {}};
  if (custag == kRouteEndTag) return MarkerLook{kRouteEndImage, kRouteMarkerSize, {}};
  return std::nullopt;
}

bool isDrawableMarkerCoordinate(const Coordinate& c) {
  if (std::isnan(c.latitude) || std::isnan(c.longitude)) return false;
  // A zero in either value counts as no position, so a pair exactly on the equator or the prime
  // meridian is not drawn.
  if (c.latitude == 0.0 || c.longitude == 0.0) return false;
  // The limit is applied to the truncated value: latitude 89.9 truncates to 89 and passes, while
  // 90.0 fails.
  return std::fabs(std::trunc(c.latitude)) <= 89.0 && std::fabs(std::trunc(c.longitude)) <= 179.0;
}

}  // namespace wandora
