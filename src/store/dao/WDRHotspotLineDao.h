#pragma once

#include <cstdint>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRHotspotLine.h"

namespace wandora {

// Hotspots of travel-line days (SM_T_HOTSPOTLINE, generic mapping of WDRHotspotLine).
class WDRHotspotLineDao : public WDRBaseDao {
 public:
  static constexpr const char* kTable = "SM_T_HOTSPOTLINE";

  using WDRBaseDao::createTable;
  bool createTable() { return createTable(kTable, WDRHotspotLine()); }

  std::vector<WDRHotspotLine> selectHotspotLinesByLineId(std::int32_t lineId, std::int32_t day) {
    return selectTable<WDRHotspotLine>(kTable, "where line_id=? and day=?",
                                       {WDRDaoIntNumber(lineId), WDRDaoIntNumber(day)});
  }
};

}  // namespace wandora
