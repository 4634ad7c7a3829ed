// The zip reader of the package import: listing and extracting an archive
// never writes outside its target folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "packages/ZipArchive.h"

namespace fs = std::filesystem;

namespace {

// The scratch folder of this process, removed when the fuzzer exits.
struct ScratchFolder {
  fs::path path = fs::temp_directory_path() / ("wandora-fuzz-zip-" + std::to_string(getpid()));
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder scratch;
  const fs::path& work = scratch.path;
  const fs::path zip = work / "in.zip";
  const fs::path target = work / "out" / "target";
  fs::remove_all(work);
  fs::create_directories(work / "out");
  std::ofstream(zip, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  wandora::ZipArchive::list(zip);
  wandora::ZipArchive::extract(zip, target);
  // Nothing may appear beside the target folder.
  for (const auto& entry : fs::directory_iterator(work / "out")) {
    if (entry.path() != target) __builtin_trap();
  }
  return 0;
}
