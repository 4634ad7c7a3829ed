#pragma once

#include <string>
#include <vector>

namespace wandora {

// The hotspot type buttons of the map tab, in the order their codes are
// gathered: hotel 2, food 3, fun 5, shopping 4, note 1. Each shows whether
// it is chosen: a greyed picture while not, the type's colour while it is.
struct HotspotTypeButton {
  const char* accessibilityName;
  int code;
  const char* image;
  const char* selectedImage;
};
inline constexpr HotspotTypeButton kHotspotTypeButtons[] = {
    {"hotelButton", 2, "hotel_type.png", "hotel_type_select.png"},
    {"foodButton", 3, "foot_type.png", "foot_type_select.png"},
    {"funButton", 5, "fun_type.png", "fun_type_select.png"},
    {"shoppingButton", 4, "shopping_type.png", "shopping_type_select.png"},
    {"noteButton", 1, "intrest_type.png", "intrest_type_select.png"},
};

// Which type buttons are on when the map tab opens at this local hour:
// hotels at night (0-7), food at meal times (11, 12, 17-19), fun in the
// evening (20-23); sights and shopping always. In button order.
std::vector<bool> defaultTypeSelectionForHour(int hour);

}  // namespace wandora
