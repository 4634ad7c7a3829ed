#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRCityCell.h"

namespace wandora {

// City package download states (SM_T_CITYCELL, generic mapping of
// WDRCityCell; written with insertTable/updateTable on kTable).
class WDRCityCellDao : public WDRBaseDao {
 public:
  static constexpr const char* kTable = "SM_T_CITYCELL";

  using WDRBaseDao::createTable;
  bool createTable() { return createTable(kTable, WDRCityCell()); }

  // The city's first download cell, or none.
  std::optional<WDRCityCell> searchDownloadWithCityId(std::int32_t cityId);
  // The city's cells in the given download state.
  std::vector<WDRCityCell> searchDownLoadWithCityId(std::int32_t cityId, std::int32_t downloadValue);
};

}  // namespace wandora
