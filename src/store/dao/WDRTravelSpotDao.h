#pragma once

#include <cstdint>
#include <optional>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRTravelSpot.h"

namespace wandora {

// Travel spots (SM_T_TRAVELSPOT, generic mapping of WDRTravelSpot).
class WDRTravelSpotDao : public WDRBaseDao {
 public:
  static constexpr const char* kTable = "SM_T_TRAVELSPOT";

  using WDRBaseDao::createTable;
  bool createTable() { return createTable(kTable, WDRTravelSpot()); }

  // The first spot with the identifier, or none.
  std::optional<WDRTravelSpot> selectTravelSpotById(std::int32_t travelSpotId) {
    auto spots =
        selectTable<WDRTravelSpot>(kTable, "WHERE TRAVEL_SPOT_ID=?", {WDRDaoIntNumber(travelSpotId)});
    if (spots.empty()) return std::nullopt;
    return std::move(spots.front());
  }
};

}  // namespace wandora
