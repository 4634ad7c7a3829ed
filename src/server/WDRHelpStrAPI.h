#pragma once

#include <cstdint>
#include <string>

namespace wandora {

// Usage tips shown while the user waits.
class WDRHelpStrAPI {
 public:
  static constexpr int kTipCount = 6;
  // A tip picked at random.
  static std::string randomString();
  // The tip for a random integer: index |r| modulo 6 (any r, negative too).
  static std::string tipFor(std::int64_t r);
};

}  // namespace wandora
