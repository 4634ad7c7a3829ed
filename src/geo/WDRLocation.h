#pragma once

#include <string>

namespace wandora {

// Result of reverse geocoding. Only `locality` and `sublocality` are filled
// (upper case); an empty `locality` means no city was recognised.
struct WDRLocation {
  std::string country;
  std::string administrative;
  std::string locality;
  std::string sublocality;
};

}  // namespace wandora
