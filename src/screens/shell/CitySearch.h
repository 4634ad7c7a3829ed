#pragma once

#include <string>
#include <vector>

#include "store/records/WDRCity.h"

namespace wandora {

// The cities a keyword of the city selection's search finds.
struct CitySearchResult {
  // Those whose name or `pinyin` begins with the keyword, exactly as typed
  // (every city for an empty keyword), by `pinyin`.
  std::vector<WDRCity> cities;
  // Then, by `pinyin`: those whose name begins with the keyword once both are
  // folded (traditional characters, full-width forms, letters in any case),
  // or whose `pinyin` in any case, whose name's pinyin or whose name's
  // initials begin with the keyword's reading (see HanReadings; a reading
  // needs two letters or more).
  std::vector<WDRCity> further;
};

CitySearchResult searchCities(std::vector<WDRCity> cities, const std::string& keyword);

}  // namespace wandora
