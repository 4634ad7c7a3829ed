#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "geo/Coordinate.h"
#include "platform/Location.h"

namespace wandora {

// Metres between two world positions, as the location service measures them:
// the haversine great-circle distance on a sphere of the mean Earth radius
// (6,371,008.8 m), platform::geodesicDistance.
inline double distanceBetween(const Coordinate& a, const Coordinate& b) {
  return platform::geodesicDistance(a.latitude, a.longitude, b.latitude, b.longitude);
}

inline Coordinate coordinateOf(const platform::Location& location) {
  return {location.latitude, location.longitude};
}

// Distance text of hotspot and channel rows: "%.2fm" up to 1000 m (nothing
// for 0 or less), "%.2fkm" above.
std::string distanceText(double metres);
// Distance text of activity and sign-in rows: as distanceText, but ">100km"
// above 100,000 m.
std::string activityDistanceText(double metres);

namespace detail {
template <typename T>
struct IsPointer : std::false_type {};
template <typename T>
struct IsPointer<T*> : std::true_type {};
template <typename T>
struct IsPointer<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsPointer<std::unique_ptr<T>> : std::true_type {};

template <typename T>
decltype(auto) recordOf(T& item) {
  if constexpr (IsPointer<std::remove_cv_t<T>>::value) {
    return *item;
  } else {
    return (item);
  }
}
}  // namespace detail

// Any record with a world pair (`latitude`, `longitude`) and a `distance`
// that has no distance rule of its own (channels and cities keep theirs as
// member functions): hotspots, travel spots, activity points.
template <typename R>
concept WorldPlacedRecord = requires(R r) {
  { r.latitude } -> std::convertible_to<double>;
  { r.longitude } -> std::convertible_to<double>;
  r.distance = 0.0;
}
&&!requires(R r, const platform::Location& at) {
  r.getDistance(at);
};

// Stores the distance from the record's world pair to `at` in `distance` and
// returns it.
template <WorldPlacedRecord R>
double getDistance(R& record, const Coordinate& at) {
  record.distance = distanceBetween({record.latitude, record.longitude}, at);
  return record.distance;
}

template <WorldPlacedRecord R>
double getDistance(R& record, const platform::Location& at) {
  return getDistance(record, coordinateOf(at));
}

// Computes every record's distance to `at` and returns the list ordered by
// distance, nearest first (equal distances keep no particular order). Works
// on lists of records or of pointers to records. The elements are sorted as
// (distance, index) pairs and then moved into place, so large records cost
// about one move each.
template <typename Item>
std::vector<Item> sortByDistance(std::vector<Item> list, const Coordinate& at) {
  std::vector<std::pair<double, std::uint32_t>> keys;
  keys.reserve(list.size());
  for (std::uint32_t i = 0; i < list.size(); ++i) {
    if constexpr (detail::IsPointer<Item>::value) {
      if (!list[i]) {
        keys.emplace_back(0.0, i);  // a missing record sorts first and stays missing
        continue;
      }
    }
    const double distance = getDistance(detail::recordOf(list[i]), at);
    // A broken position (NaN) sorts last instead of breaking the ordering.
    keys.emplace_back(std::isnan(distance) ? std::numeric_limits<double>::infinity() : distance, i);
  }
  std::sort(keys.begin(), keys.end());
  // Put every element in its place within the same buffer, following the
  // cycles of the permutation: each element moves about once and no second
  // list of records is allocated.
  std::vector<std::uint32_t> source(keys.size());
  for (std::uint32_t i = 0; i < keys.size(); ++i)
    source[i] = keys[i].second;
  for (std::uint32_t start = 0; start < source.size(); ++start) {
    if (source[start] == start) continue;
    Item held = std::move(list[start]);
    std::uint32_t at = start;
    while (source[at] != start) {
      const std::uint32_t from = source[at];
      list[at] = std::move(list[from]);
      source[at] = at;
      at = from;
    }
    list[at] = std::move(held);
    source[at] = at;
  }
  return list;
}

template <typename Item>
std::vector<Item> sortByDistance(std::vector<Item> list, const platform::Location& at) {
  return sortByDistance(std::move(list), coordinateOf(at));
}

}  // namespace wandora
