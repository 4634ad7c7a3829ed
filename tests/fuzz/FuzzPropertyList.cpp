// The property-list reader (configuration and resource descriptions).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto file =
      std::filesystem::temp_directory_path() / ("wandora-fuzz-" + std::to_string(getpid()) + ".plist");
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Texts are kept as they are in the file (not necessarily UTF-8).
  if (auto value = platform::readPropertyList(file))
    value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return 0;
}
