/*
 * Builds a grid index of points in the unit square. Each finite point is stored with the row-major
 * key of its cell, and the entries are sorted by that key. A rectangle query can then
 * binary-search the run of entries for each row of cells.
 */
#include "geo/PointIndex.h"

#include <algorithm>
#include <cmath>

namespace wandora {
namespace {

constexpr double kCellsPerSide = 65536.0;
// Beyond this many rows of cells one pass over the points is cheaper.
constexpr std::int64_t kMostRows = 2048;

std::int64_t cellCoordinate(double value) {
  // Values outside 0 to 1 are clamped into the edge cells, so such points are still stored and are
  // found by exact comparison.
  return std::clamp(static_cast<std::int64_t>(std::floor(value * kCellsPerSide)), std::int64_t{0},
                    static_cast<std::int64_t>(kCellsPerSide) - 1);
}

std::uint64_t cellKey(std::int64_t column, std::int64_t row) {
  // With row-major keys, the cells of one row are contiguous and ordered by column, so a row's
  // column range is one run of the sorted list.
  return static_cast<std::uint64_t>(row) * static_cast<std::uint64_t>(kCellsPerSide) +
         static_cast<std::uint64_t>(column);
}

}  // namespace

PointIndex::PointIndex(const std::vector<GroupPoint>& points) : count_(points.size()) {
  entries_.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GroupPoint& p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    entries_.push_back(
        {cellKey(cellCoordinate(p.x), cellCoordinate(p.y)), static_cast<std::uint32_t>(i), p.x, p.y});
  }
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.cell < b.cell; });
}

void PointIndex::forEachIn(GroupPoint min, GroupPoint max,
                           const std::function<void(std::size_t)>& found) const {
  // An inverted or NaN corner makes a comparison false, so nothing is reported.
  if (!(min.x <= max.x) || !(min.y <= max.y)) return;
  auto inside = [&](const Entry& e) { return e.x >= min.x && e.x <= max.x && e.y >= min.y && e.y <= max.y; };
  const std::int64_t firstRow = cellCoordinate(min.y), lastRow = cellCoordinate(max.y);
  const std::int64_t firstColumn = cellCoordinate(min.x), lastColumn = cellCoordinate(max.x);
  if (lastRow - firstRow >= kMostRows) {
    for (const Entry& e : entries_)
      if (inside(e)) found(e.index);
    return;
  }
  auto byCell = [](const Entry& e, std::uint64_t cell) { return e.cell < cell; };
  for (std::int64_t row = firstRow; row <= lastRow; ++row) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), cellKey(firstColumn, row), byCell);
    const std::uint64_t end = cellKey(lastColumn, row);
    // Entries in the edge cells may still lie outside the rectangle, so each entry is checked
    // against the exact bounds.
    for (; it != entries_.end() && it->cell <= end; ++it)
      if (inside(*it)) found(it->index);
  }
}

}  // namespace wandora
