// The property-list reader (configuration and resource descriptions).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PropertyList.h"

namespace {

// The scratch file of this process, removed when the fuzzer exits.
struct ScratchFile {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("wandora-fuzz-" + std::to_string(getpid()) + ".plist");
  ~ScratchFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile scratch;
  const auto& file = scratch.path;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Texts are kept as they are in the file (not necessarily UTF-8).
  if (auto value = platform::readPropertyList(file))
    value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return 0;
}
