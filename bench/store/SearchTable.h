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

// Keywords the further matches are found by (pinyin, initials, traditional
// characters), each with the keyword of searchKeywords() that finds as many
// rows by characters (its index), whose search time it is compared with.
struct FurtherKeyword {
  std::string label;
  std::string keyword;
  std::size_t likeCharacters;
};
const std::vector<FurtherKeyword>& furtherKeywords();
extern std::map<std::size_t, std::size_t> furtherHitCounts;

}  // namespace wandora::bench
