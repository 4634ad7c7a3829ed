#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace wandora::bench {

// 100,000 hotspots of city 261 (makeHotspots), some of whose names carry
// marker words so that keywords of known selectivity exist.
constexpr int kSearchRows = 100000;
void fillSearchTable();

struct SearchKeyword {
  std::string label;
  std::string keyword;
};
// The keywords the search benchmark runs, by selectivity.
const std::vector<SearchKeyword>& searchKeywords();
// Hits of each keyword (by its index) in the last run of its benchmark.
extern std::map<std::size_t, std::size_t> searchHitCounts;

}  // namespace wandora::bench
