#pragma once

#include <optional>
#include <string>

namespace wandora {

// The distance of a travel-line hotspot as its row shows it: the number and
// the unit in two labels.
struct TravelDistanceTexts {
  std::string number;
  std::string unit;
  bool operator==(const TravelDistanceTexts&) const = default;
};

// Up to 1000 m: "%.2f" metres with "米"; up to 100 km: "%.2f" kilometres with
// "公里"; beyond: ">100" with "公里". A negative distance shows nothing (both
// texts empty); none for exactly 0, where the row keeps what it shows.
std::optional<TravelDistanceTexts> travelDistanceTexts(double metres);

}  // namespace wandora
