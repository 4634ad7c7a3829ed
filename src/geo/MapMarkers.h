#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "geo/Coordinate.h"
#include "geo/MapGeometry.h"

namespace wandora {

// Map types of the platform map view.
inline constexpr int kMapTypeStandard = 0;
inline constexpr int kMapTypeSatellite = 1;

// How a marker is drawn: a picture (none means the platform's default
// marker), its size and the offset of its centre from the marked position.
struct MarkerLook {
  std::optional<std::string> image;
  MapScreenSize size;
  MapScreenPoint centerOffset;
  friend bool operator==(const MarkerLook&, const MarkerLook&) = default;
};

// Hotspot marker by `hotspotTypeId`: "intrest.png", "hotel.png", "foot.png",
// "shopping_.png", "fun_.png" for types 1 to 5, the default marker for any
// other type; 36 x 50 points, moved 25 points up so the tip marks the spot.
MarkerLook hotspotMarkerLook(std::int32_t hotspotTypeId);

// Route markers (custom markers whose `custag` tells the picture).
inline constexpr std::int32_t kRouteStartTag = 1;
inline constexpr std::int32_t kRouteEndTag = 2;
inline constexpr const char* kRouteStartImage = "start_icon.png";
inline constexpr const char* kRouteEndImage = "end_icon.png";
// "start_icon.png" / "end_icon.png" at 30 x 30 points; none for other tags.
std::optional<MarkerLook> routeMarkerLook(std::int32_t custag);

// The pair a record is drawn at: its map (shifted) pair on a street map, its
// world pair on a satellite map. Hotspots spell the shifted latitude
// `latiudeOffset`, travel spots `latitudeOffset`; both are accepted.
template <typename R>
Coordinate coordinateForMapType(const R& record, int mapType) {
  if (mapType == kMapTypeSatellite) return {record.latitude, record.longitude};
  if constexpr (requires { record.latiudeOffset; }) {
    return {record.latiudeOffset, record.longitudeOffset};
  } else {
    return {record.latitudeOffset, record.longitudeOffset};
  }
}

// A pair the map tab draws a marker at: neither value 0, integer part of the
// latitude at most 89 and of the longitude at most 179 in magnitude.
bool isDrawableMarkerCoordinate(const Coordinate& coordinate);

// A pair the map screens centre on: usable and both values above 0.
inline bool isCenterableCoordinate(const Coordinate& coordinate) {
  return isUsableCoordinate(coordinate) && coordinate.latitude > 0 && coordinate.longitude > 0;
}

}  // namespace wandora
