/*
 * Formats metres as row text with two decimals.
 */
#include "geo/Distance.h"

#include <fmt/format.h>

namespace wandora {

std::string distanceText(double metres) {
  if (!(metres > 0.0)) return std::string();  // also NaN
  // Exactly 1000 gives "1000.00m" and 1500 gives "1.50km".
  if (metres <= 1000.0) return fmt::format("{:.2f}m", metres);
  return fmt::format("{:.2f}km", metres / 1000.0);
}

std::string activityDistanceText(double metres) {
  if (metres > 100000.0) return ">100km";
  return distanceText(metres);
}

}  // namespace wandora
