/*
 * Reads travel lines via the base DAO's generic mapping: a lookup by identifier keeps the first
 * row, a keyword search matches line names within one city.
 */
#include "store/dao/WDRTravelLineDao.h"

#include "store/dao/LikePattern.h"

namespace wandora {

std::optional<WDRTravelLine> WDRTravelLineDao::selectTravelLineById(std::int32_t travelLineId) {
  auto lines = selectTable<WDRTravelLine>(kTable, "where travel_line_id=?", {WDRDaoIntNumber(travelLineId)});
  if (lines.empty()) return std::nullopt;
  return std::move(lines.front());
}

std::vector<WDRTravelLine> WDRTravelLineDao::selectTravelLinesByKeyword(const std::string& keyword,
                                                                        std::int32_t cityId) {
  // Parameters bind in clause order: the city first, then the escaped keyword.
  return selectTable<WDRTravelLine>(kTable,
                                    std::string("where city_id=? and (line_name ") + kLikeContains + ")",
                                    {WDRDaoIntNumber(cityId), escapeLike(keyword)});
}

}  // namespace wandora
