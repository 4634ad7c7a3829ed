#pragma once

#include <filesystem>
#include <vector>

#include "packages/PackageTransaction.h"

namespace wandora::bench {

// A generated city package with realistic text sizes: 20,000 hotspots,
// 40,000 picture rows, 5,000 notes, 2,000 channels and the small files,
// written as an unpacked folder. The same rows are kept, per table, as
// ready-to-bind values for the floor measurement.
struct CityPackageData {
  struct Table {
    std::string insertSql;
    std::vector<ImportRow> rows;
  };
  std::vector<Table> tables;
  std::size_t largestJsonBytes = 0;
  std::size_t totalJsonBytes = 0;

  static CityPackageData write(const std::filesystem::path& folder, int hotspots = 20000,
                               int pictures = 40000, int notes = 5000, int channels = 2000);
};

}  // namespace wandora::bench
