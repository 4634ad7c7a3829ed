#pragma once

#include <cstddef>
#include <vector>

namespace wandora {

// A marker's place in unit world coordinates (Web Mercator, 0 to 1 on both
// axes), as the map view model projects it.
struct GroupPoint {
  double x = 0.0;
  double y = 0.0;
};

// Markers that would cover each other on screen, shown as one.
struct MarkerGroup {
  // Indices into the grouped points, in their order; one index for a marker
  // that overlaps no other.
  std::vector<std::size_t> members;
  // Where the group's marker stands: the mean place of its members.
  GroupPoint at;
  // The rectangle holding every member.
  GroupPoint min, max;
  bool single() const { return members.size() == 1; }
  // Whether all members stand on one place (no zoom sets them apart).
  bool samePlace() const { return min.x == max.x && min.y == max.y; }
};

// Groups markers whose places lie within `reach` (world units, on each axis)
// of the first marker of a group, taking the points in their order: each
// point not yet in a group starts one and gathers every free point within
// reach of it. Points with a non-finite coordinate are left out of every
// group. Linear in the number of points for a city's worth of markers (a
// grid of cells one reach wide finds the neighbours).
std::vector<MarkerGroup> groupMarkers(const std::vector<GroupPoint>& points, double reach);

}  // namespace wandora
