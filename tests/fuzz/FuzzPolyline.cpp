// The encoded-polyline decoder of route guidance.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "geo/Polyline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wandora::Polyline::decodePolyLine(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
