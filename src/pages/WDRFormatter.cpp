#include "pages/WDRFormatter.h"

#include <fmt/format.h>

namespace wandora {

std::string WDRFormatter::timeformatFromSeconds(int seconds) {
  return fmt::format("{:02d}:{:02d}", seconds / 60, seconds % 60);
}

}  // namespace wandora
