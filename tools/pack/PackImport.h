#pragma once

#include <cstdint>
#include <string>

namespace wandora::pack {

// Installs the package file into the data area home the way the application
// installs a downloaded package; the city id, 0 with message set on failure.
std::int32_t importPackage(const std::string& zip, const std::string& home, std::string& message);

}  // namespace wandora::pack
