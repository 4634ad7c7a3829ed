#include "geo/Polyline.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace wandora {

namespace {

// Reads one value from position i on. None when the text ends before a chunk
// below 32 closes the value. The value keeps 32 bits; later bits are dropped.
std::optional<std::int32_t> readValue(std::string_view text, std::size_t& i) {
  std::uint32_t value = 0;
  unsigned shift = 0;
  while (i < text.size()) {
    const int chunk = static_cast<int>(static_cast<unsigned char>(text[i])) - 63;
    ++i;
    if (shift < 32) value |= (static_cast<std::uint32_t>(chunk) & 0x1fu) << shift;
    shift += 5;
    if (chunk < 0x20) {
      const std::uint32_t delta = (value & 1u) ? ~(value >> 1) : (value >> 1);
      return static_cast<std::int32_t>(delta);
    }
  }
  return std::nullopt;
}

// The route points are handed on as single-precision coordinates. Kept out of
// line: GCC 12's SLP vectorizer drops the narrowing when the latitude and
// longitude conversions are inlined side by side (seen at -O2).
[[gnu::noinline]] double throughSinglePrecision(double value) {
  const float narrowed = static_cast<float>(value);
  return static_cast<double>(narrowed);
}

void writeValue(std::int64_t value, std::string& out) {
  std::uint64_t bits =
      value < 0 ? ~(static_cast<std::uint64_t>(value) << 1) : static_cast<std::uint64_t>(value) << 1;
  while (bits >= 0x20) {
    out.push_back(static_cast<char>((0x20 | (bits & 0x1f)) + 63));
    bits >>= 5;
  }
  out.push_back(static_cast<char>(bits + 63));
}

}  // namespace

std::vector<platform::Location> Polyline::decodePolyLine(std::string_view encoded) {
  std::vector<platform::Location> points;
  std::size_t i = 0;
  std::uint32_t latitude = 0;  // accumulated in 32 bits, wrapping like the values
  std::uint32_t longitude = 0;
  while (i < encoded.size()) {
    const auto dLat = readValue(encoded, i);
    if (!dLat) break;
    const auto dLon = readValue(encoded, i);
    if (!dLon) break;
    latitude += static_cast<std::uint32_t>(*dLat);
    longitude += static_cast<std::uint32_t>(*dLon);
    platform::Location point;
    point.latitude = throughSinglePrecision(static_cast<std::int32_t>(latitude) * 1e-5);
    point.longitude = throughSinglePrecision(static_cast<std::int32_t>(longitude) * 1e-5);
    points.push_back(point);
  }
  return points;
}

std::string Polyline::encode(const std::vector<Coordinate>& points) {
  std::string out;
  std::int64_t previousLat = 0;
  std::int64_t previousLon = 0;
  for (const auto& point : points) {
    const std::int64_t lat = std::llround(point.latitude * 1e5);
    const std::int64_t lon = std::llround(point.longitude * 1e5);
    writeValue(lat - previousLat, out);
    writeValue(lon - previousLon, out);
    previousLat = lat;
    previousLon = lon;
  }
  return out;
}

}  // namespace wandora
