#pragma once

#include <optional>
#include <string>

namespace wandora {

// One of the member's own travel notes, as the server lists them.
struct WDRPersonTravel {
  std::optional<std::string> title;
  std::optional<std::string> content;
};

}  // namespace wandora
