#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Battery.h"

namespace platform {

SysfsBattery::SysfsBattery(std::string root) : root_(std::move(root)) {}

float SysfsBattery::level() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root_, error)) {
    std::ifstream typeFile(entry.path() / "type");
    std::string type;
    if (!(typeFile >> type) || type != "Battery") continue;
    std::ifstream capacityFile(entry.path() / "capacity");
    int capacity = -1;
    if (capacityFile >> capacity && capacity >= 0 && capacity <= 100) return static_cast<float>(capacity) / 100.0f;
  }
  return -1.0f;
}

}  // namespace platform
