#pragma once

#include <string>
#include <vector>

namespace wandora {

// The hotspot type buttons of the map tab, in the order their codes are
// gathered: hotel 2, food 3, fun 5, shopping 4, note 1.
struct HotspotTypeButton {
  const char* accessibilityName;
  int code;
  const char* image;
};
inline constexpr HotspotTypeButton kHotspotTypeButtons[] = {
    {"hotelButton", 2, "hotel.png"},        {"foodButton", 3, "foot.png"},    {"funButton", 5, "fun_.png"},
    {"shoppingButton", 4, "shopping_.png"}, {"noteButton", 1, "intrest.png"},
};

// Which type buttons are on when the map tab opens at this local hour:
// hotels at night (0-7), food at meal times (11, 12, 17-19), fun in the
// evening (20-23); sights and shopping always. In button order.
std::vector<bool> defaultTypeSelectionForHour(int hour);

}  // namespace wandora
