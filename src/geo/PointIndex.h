#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "geo/MarkerGroups.h"

namespace wandora {

// Finds the points inside a rectangle of the world without looking at the
// others: the points are kept sorted by the cell of a fixed grid (2^16 cells
// on each side of the unit world, about 600 m at the equator) they fall in,
// so a rectangle is read as one run of the sorted list per row of cells.
// A rectangle spanning more rows than that is worth falls back to one pass
// over every point.
class PointIndex {
 public:
  PointIndex() = default;
  // Points with a non-finite coordinate are never found.
  explicit PointIndex(const std::vector<GroupPoint>& points);

  std::size_t size() const { return count_; }
  // Calls `found` with the index of every point inside [min, max] (both
  // corners included), in no particular order.
  void forEachIn(GroupPoint min, GroupPoint max, const std::function<void(std::size_t)>& found) const;

 private:
  struct Entry {
    std::uint64_t cell;
    std::uint32_t index;
    double x, y;
  };
  std::vector<Entry> entries_;  // sorted by cell
  std::size_t count_ = 0;
};

}  // namespace wandora
