#pragma once

#include <filesystem>
#include <string>

namespace wandora::bench {

// The size of a generated city: the big city of a real guide, or one of the
// size of the reference server's demo city.
struct CitySize {
  std::string name;
  int hotspots;
  int noteTypes;
  int notes;
};
inline const CitySize kBigCity{"big city", 20000, 20, 5000};
inline const CitySize kDemoSizeCity{"demo-size city", 63, 4, 5};

// The city id written by writeCityHome.
inline constexpr int kCityId = 1;

// Writes a data area at home holding one downloaded, current city of the
// given size (hotspots, note types and notes with realistic text sizes), its
// write-ahead log folded back as long after an install. The calling thread's
// context home is pointed at home meanwhile and restored afterwards.
void writeCityHome(const std::filesystem::path& home, const CitySize& size);

}  // namespace wandora::bench
