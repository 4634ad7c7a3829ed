#include "screens/shell/CitySearch.h"

#include <algorithm>
#include <optional>

#include "store/search/HanReadings.h"

namespace wandora {

namespace {

bool startsWith(const std::optional<std::string>& text, const std::string& prefix) {
  return text && text->compare(0, prefix.size(), prefix) == 0;
}

void sortByPinyin(std::vector<WDRCity>& cities) {
  std::stable_sort(cities.begin(), cities.end(), [](const WDRCity& a, const WDRCity& b) {
    return a.pinyin.value_or("") < b.pinyin.value_or("");
  });
}

// A stored pinyin as a reading: lower case, without blanks or apostrophes.
std::string storedReading(const std::optional<std::string>& pinyin) {
  std::string reading;
  for (char c : pinyin.value_or("")) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != ' ' && c != '\'' && c != '-') reading += c;
  }
  return reading;
}

bool readsAs(const WDRCity& city, const std::string& reading) {
  const std::string name = city.cityName.value_or("");
  return storedReading(city.pinyin).starts_with(reading) || HanReadings::pinyin(name).starts_with(reading) ||
         HanReadings::initials(name).starts_with(reading);
}

}  // namespace

CitySearchResult searchCities(std::vector<WDRCity> cities, const std::string& keyword) {
  CitySearchResult result;
  if (keyword.empty()) {
    result.cities = std::move(cities);
    sortByPinyin(result.cities);
    return result;
  }
  const auto reading = HanReadings::keywordReading(keyword);
  const std::string folded = HanReadings::fold(keyword);
  // A single letter folded from a full-width one finds no more than typed.
  const bool foldedIsShort = folded.size() < 2 && std::all_of(folded.begin(), folded.end(), [](char c) {
                               return static_cast<unsigned char>(c) < 0x80;
                             });
  for (auto& city : cities) {
    if (startsWith(city.cityName, keyword) || startsWith(city.pinyin, keyword)) {
      result.cities.push_back(std::move(city));
    } else if ((reading && readsAs(city, *reading)) ||
               (!foldedIsShort && HanReadings::fold(city.cityName.value_or("")).starts_with(folded))) {
      result.further.push_back(std::move(city));
    }
  }
  sortByPinyin(result.cities);
  sortByPinyin(result.further);
  return result;
}

}  // namespace wandora
