#pragma once

#include "geo/Coordinate.h"

namespace wandora {

// Plain geometry shared by the map model and both drawing backends.

// Screen geometry in points.
struct MapScreenPoint {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const MapScreenPoint&, const MapScreenPoint&) = default;
};

struct MapScreenSize {
  double width = 0.0;
  double height = 0.0;
  friend bool operator==(const MapScreenSize&, const MapScreenSize&) = default;
};

struct MapScreenRect {
  MapScreenPoint origin;
  MapScreenSize size;
  double minX() const { return origin.x; }
  double maxX() const { return origin.x + size.width; }
  double minY() const { return origin.y; }
  double maxY() const { return origin.y + size.height; }
  friend bool operator==(const MapScreenRect&, const MapScreenRect&) = default;
};

// Extent of a map region in degrees.
struct MapSpan {
  double latitudeDelta = 0.0;
  double longitudeDelta = 0.0;
  friend bool operator==(const MapSpan&, const MapSpan&) = default;
};

// What a map view shows: a centre and a span, as the map view takes it.
struct MapRegion {
  Coordinate center;
  MapSpan span;
  friend bool operator==(const MapRegion&, const MapRegion&) = default;
};

// A position in flat Web Mercator map points: the world is
// WebMercator::kMapWorldSize points wide and high, x grows eastwards from
// longitude -180, y grows southwards from the top latitude (about 85.05°).
struct MapPoint {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const MapPoint&, const MapPoint&) = default;
};

struct MapSize {
  double width = 0.0;
  double height = 0.0;
  friend bool operator==(const MapSize&, const MapSize&) = default;
};

struct MapRect {
  MapPoint origin;
  MapSize size;
  double minX() const { return origin.x; }
  double maxX() const { return origin.x + size.width; }
  double minY() const { return origin.y; }
  double maxY() const { return origin.y + size.height; }
  MapPoint center() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
  friend bool operator==(const MapRect&, const MapRect&) = default;
};

}  // namespace wandora
