#include "store/dao/WDRHouseDao.h"

namespace wandora {

std::optional<std::vector<WDRHouse>> WDRHouseDao::select(const std::string& sql, const SqlParams& params,
                                                         const char* countLine) {
  auto houses = selectSQL<WDRHouse>(sql, params);
  if (countLine) platform::log().debug(fmt::runtime(countLine), houses.size());
  if (houses.empty()) return std::nullopt;
  return houses;
}

std::optional<std::vector<WDRHouse>> WDRHouseDao::searchHousesWithNoLogin() {
  return select("select * from sm_t_house where member_id=0 and is_valid=1", {}, nullptr);
}

std::optional<std::vector<WDRHouse>> WDRHouseDao::searchHousesWithLoginedMemberId(std::int32_t memberId) {
  return select("select * from sm_t_house where member_id=? and is_valid=1", {WDRDaoIntNumber(memberId)},
                nullptr);
}

std::optional<std::vector<WDRHouse>> WDRHouseDao::selectHouseByExistedHouseId(std::int32_t favId,
                                                                              std::int32_t memberId) {
  return select("select * from sm_t_house where fav_id=? and member_id=? and is_valid=1",
                {WDRDaoIntNumber(favId), WDRDaoIntNumber(memberId)}, "houses: {}");
}

std::optional<std::vector<WDRHouse>> WDRHouseDao::selectHouseByExistedChannelIdAndMemberId(
    std::int32_t channelId, std::int32_t memberId) {
  return select("select * from sm_t_house where channel_id=? and member_id=? and is_valid=1",
                {WDRDaoIntNumber(channelId), WDRDaoIntNumber(memberId)}, "houses: {}");
}

std::optional<std::vector<WDRHouse>> WDRHouseDao::selectHouseByExistedChannelId(std::int32_t channelId) {
  return select("select * from sm_t_house where channel_id=? and is_valid=1", {WDRDaoIntNumber(channelId)},
                "houses: {}");
}

std::optional<std::vector<WDRHouse>> WDRHouseDao::getSyncFalseWithMemberId(std::int32_t memberId) {
  return select("select * from sm_t_house where member_id=? and is_valid=1 and is_sync=0",
                {WDRDaoIntNumber(memberId)}, "houses count: {}");
}

}  // namespace wandora
