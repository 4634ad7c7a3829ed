#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRHouse.h"

namespace wandora {

// Favourites (SM_T_HOUSE, generic mapping of WDRHouse; written with
// insertTable/updateTable on kTable). Every look-up answers none rather than
// an empty list.
class WDRHouseDao : public WDRBaseDao {
 public:
  static constexpr const char* kTable = "SM_T_HOUSE";

  using WDRBaseDao::createTable;
  bool createTable() { return createTable(kTable, WDRHouse()); }

  // Live favourites kept without login (member 0).
  std::optional<std::vector<WDRHouse>> searchHousesWithNoLogin();
  std::optional<std::vector<WDRHouse>> searchHousesWithLoginedMemberId(std::int32_t memberId);
  // By the favourite's server identifier and member.
  std::optional<std::vector<WDRHouse>> selectHouseByExistedHouseId(std::int32_t favId, std::int32_t memberId);
  std::optional<std::vector<WDRHouse>> selectHouseByExistedChannelIdAndMemberId(std::int32_t channelId,
                                                                                std::int32_t memberId);
  std::optional<std::vector<WDRHouse>> selectHouseByExistedChannelId(std::int32_t channelId);
  // The member's live favourites the server does not know yet.
  std::optional<std::vector<WDRHouse>> getSyncFalseWithMemberId(std::int32_t memberId);

 private:
  std::optional<std::vector<WDRHouse>> select(const std::string& sql, const SqlParams& params,
                                              const char* countLine);
};

}  // namespace wandora
