#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "geo/Coordinate.h"
#include "store/records/WDRHotspot.h"

namespace wandora {

// The calls of the sign-in screens into the activity service, the hotspot
// store and geocoding. Each one may block on the guide server, so the
// screens run them on a worker.
struct ActivitiesServices {
  static ActivitiesServices defaults();

  // The message of a sign-in with the text of a scanned code (none: no code
  // was read) for the session's member.
  std::function<std::string(const std::optional<std::string>& code)> signByCode;
  // The message of a sign-in at a position for the member.
  std::function<std::string(double longitude, double latitude, std::int64_t memberId)> signByPosition;
  // The hotspot as the store or the server has it; none when unknown.
  std::function<std::optional<WDRHotspot>(std::int32_t hotspotId)> hotspotById;
  // The position of a city by its name; (0, 0) when unknown.
  std::function<Coordinate(const std::string& cityName)> cityPosition;
};

}  // namespace wandora
