/*
 * Turns a distance in metres into the number and unit a travel-line row shows: 1000 m stays
 * "1000.00" 米, while 1500 m gives "1.50" 公里.
 */
#include "screens/guide/TravelDistance.h"

#include <fmt/format.h>

namespace wandora {

std::optional<TravelDistanceTexts> travelDistanceTexts(double metres) {
  if (metres == 0) return std::nullopt;
  if (metres < 0) return TravelDistanceTexts{};
  if (metres <= 1000) return TravelDistanceTexts{fmt::format("{:.2f}", metres), "米"};
  if (metres <= 100000) return TravelDistanceTexts{fmt::format("{:.2f}", metres / 1000), "公里"};
  return TravelDistanceTexts{">100", "公里"};
}

}  // namespace wandora
