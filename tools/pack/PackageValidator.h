#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace wandora::pack {

// Checks a city package the way the application will read it: safe entry
// names, the expected layout, JSON syntax (after TAB removal) and the keys
// the import needs. Each problem is one line.
class PackageValidator {
 public:
  struct Report {
    std::vector<std::string> problems;
    // File name -> number of items (1 for the city object); media folder ->
    // number of files.
    std::map<std::string, std::size_t> counts;
    std::string cityLine;  // "261 杭州" when the city file is usable
  };

  static Report check(const std::filesystem::path& zip);
};

}  // namespace wandora::pack
