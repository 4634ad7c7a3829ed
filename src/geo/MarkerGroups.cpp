/*
 * Clusters points greedily in input order. The points are first bucketed into a hash grid whose
 * cells are one reach wide. Then each point not yet taken seeds a group and claims every free
 * point in the nine cells around it that lies within reach on both axes. Both passes share the
 * taken flags, so each finite point joins one group only.
 */
#include "geo/MarkerGroups.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace wandora {
namespace {

std::int64_t cellOf(double value, double reach) {
  return static_cast<std::int64_t>(std::floor(value / reach));
}

std::uint64_t cellKey(std::int64_t column, std::int64_t row) {
  return (static_cast<std::uint64_t>(row) << 32) ^ static_cast<std::uint32_t>(column);
}

}  // namespace

std::vector<MarkerGroup> groupMarkers(const std::vector<GroupPoint>& points, double reach) {
  std::vector<MarkerGroup> groups;
  if (!(reach > 0) || !std::isfinite(reach)) return groups;
  // The points of each cell, in their order.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells;
  cells.reserve(points.size());
  std::vector<bool> taken(points.size(), false);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GroupPoint& p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      taken[i] = true;  // never grouped, never shown
      continue;
    }
    cells[cellKey(cellOf(p.x, reach), cellOf(p.y, reach))].push_back(i);
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (taken[i]) continue;
    const GroupPoint seed = points[i];
    MarkerGroup group;
    group.min = group.max = seed;
    double sumX = 0, sumY = 0;
    const std::int64_t column = cellOf(seed.x, reach), row = cellOf(seed.y, reach);
    // Cells are one reach wide, so any point closer than reach on both axes lies in the seed's
    // cell or one of the eight around it.
    for (std::int64_t r = row - 1; r <= row + 1; ++r) {
      for (std::int64_t c = column - 1; c <= column + 1; ++c) {
        auto cell = cells.find(cellKey(c, r));
        if (cell == cells.end()) continue;
        for (std::size_t j : cell->second) {
          if (taken[j]) continue;
          const GroupPoint& p = points[j];
          // The seed itself passes this test at distance zero, so it is taken here and counted
          // among the members.
          if (std::abs(p.x - seed.x) >= reach || std::abs(p.y - seed.y) >= reach) continue;
          taken[j] = true;
          group.members.push_back(j);
          sumX += p.x;
          sumY += p.y;
          group.min = {std::min(group.min.x, p.x), std::min(group.min.y, p.y)};
          group.max = {std::max(group.max.x, p.x), std::max(group.max.y, p.y)};
        }
      }
    }
    // Members were gathered cell by cell; the group lists them in order.
    std::sort(group.members.begin(), group.members.end());
    const double n = static_cast<double>(group.members.size());
    // The seed is always a member, so n is at least 1 and the mean never divides by zero.
    group.at = {sumX / n, sumY / n};
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace wandora
