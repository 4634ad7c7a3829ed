#include "screens/map/HotspotTypeDefaults.h"

namespace wandora {

std::vector<bool> defaultTypeSelectionForHour(int hour) {
  const bool hotel = hour >= 0 && hour <= 7;
  const bool food = hour == 11 || hour == 12 || (hour >= 17 && hour <= 19);
  const bool fun = hour >= 20 && hour <= 23;
  return {hotel, food, fun, true, true};
}

}  // namespace wandora
