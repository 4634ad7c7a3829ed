#pragma once

#include <string>

#include "platform/Location.h"

namespace wandora {

inline constexpr const char* kLocationDeniedReason = "访问被拒绝";
inline constexpr const char* kLocationUnknownReason = "无法定位到你的位置";

// The reason logged for a location-service error: fixed texts for a refused
// permission and an unknown position, otherwise the platform's description.
std::string locationErrorReason(platform::LocationError error);

// Logs the reason (location errors are only logged, never shown).
void logLocationError(platform::LocationError error);

}  // namespace wandora
