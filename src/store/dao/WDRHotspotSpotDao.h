#pragma once

#include <cstdint>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRHotspotSpot.h"

namespace wandora {

// Hotspots of travel spots (SM_T_TRAVELSPOTSPOT, generic mapping of WDRHotspotSpot).
class WDRHotspotSpotDao : public WDRBaseDao {
 public:
  static constexpr const char* kTable = "SM_T_TRAVELSPOTSPOT";

  using WDRBaseDao::createTable;
  bool createTable() { return createTable(kTable, WDRHotspotSpot()); }

  std::vector<WDRHotspotSpot> selectHotspotSpotsBySpotId(std::int32_t spotId) {
    return selectTable<WDRHotspotSpot>(kTable, "where spot_id=?", {WDRDaoIntNumber(spotId)});
  }
};

}  // namespace wandora
