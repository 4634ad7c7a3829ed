#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace wandora::pack {

// Runs the application's keyword search on the store of the data area home
// (the city given, else the current city) and prints one "ID<TAB>name" line
// per hit in the application's order, then the number of hits and the time
// taken. With further, then prints the line "further matches:", the
// further matches the application shows after those (pinyin, initials,
// traditional and full-width forms) the same way, and their number and time.
// 0 on success, 1 when the store or the city is missing.
int searchStore(const std::string& home, std::optional<std::int32_t> cityId, const std::string& keyword,
                bool further, std::ostream& out, std::ostream& err);

// Builds (or rebuilds) the keyword search index of the store of the data area
// home, printing progress. 0 on success, 1 on failure.
int indexStore(const std::string& home, std::ostream& out, std::ostream& err);

}  // namespace wandora::pack
