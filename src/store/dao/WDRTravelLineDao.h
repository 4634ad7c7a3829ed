#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRTravelLine.h"

namespace wandora {

// Travel lines (SM_T_TRAVELLINE, generic mapping of WDRTravelLine; written
// with batchTable on kTable).
class WDRTravelLineDao : public WDRBaseDao {
 public:
  static constexpr const char* kTable = "SM_T_TRAVELLINE";

  using WDRBaseDao::createTable;
  bool createTable() { return createTable(kTable, WDRTravelLine()); }

  // The first line with the identifier, or none.
  std::optional<WDRTravelLine> selectTravelLineById(std::int32_t travelLineId);
  // The city's lines whose name contains the keyword, in store order.
  std::vector<WDRTravelLine> selectTravelLinesByKeyword(const std::string& keyword, std::int32_t cityId);
};

}  // namespace wandora
