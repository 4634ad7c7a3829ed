// The GPX reader that replays walks as positions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/GpxTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::readGpxTrack(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
