#pragma once

#include <algorithm>
#include <cstdint>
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

// Any record with a world pair (`latitude`, `longitude`) and a `distance`.
template <typename R>
concept WorldPlacedRecord = requires(R r) {
  { r.latitude } -> std::convertible_to<double>;
  { r.longitude } -> std::convertible_to<double>;
  r.distance = 0.0;
};

// Stores the distance from the record's world pair to `at` in `distance` and
// returns it.
template <WorldPlacedRecord R>
double getDistance(R& record, const Coordinate& at) {
  record.distance = distanceBetween({record.latitude, record.longitude}, at);
  return record.distance;
}

// Computes every record's distance to `at` and returns the list ordered by
// distance, nearest first (equal distances keep no particular order). Works
// on lists of records or of pointers to records. The elements are sorted as
// (distance, index) pairs and moved once, so large records cost one move each.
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
    keys.emplace_back(getDistance(detail::recordOf(list[i]), at), i);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<Item> sorted;
  sorted.reserve(list.size());
  for (const auto& key : keys)
    sorted.push_back(std::move(list[key.second]));
  return sorted;
}

}  // namespace wandora
