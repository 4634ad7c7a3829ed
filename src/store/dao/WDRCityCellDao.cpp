/*
 * Reads SM_T_CITYCELL rows by city through selectTable, which maps the columns onto WDRCityCell
 * fields by name.
 */
#include "store/dao/WDRCityCellDao.h"

namespace wandora {

std::optional<WDRCityCell> WDRCityCellDao::searchDownloadWithCityId(std::int32_t cityId) {
  // With several rows for the city, the first the database returns is taken; there is no ORDER BY
  // to fix which one.
  auto cells = selectTable<WDRCityCell>(kTable, "where city_id=?", {WDRDaoIntNumber(cityId)});
  if (cells.empty()) return std::nullopt;
  return std::move(cells.front());
}

std::vector<WDRCityCell> WDRCityCellDao::searchDownLoadWithCityId(std::int32_t cityId,
                                                                  std::int32_t downloadValue) {
  return selectTable<WDRCityCell>(kTable, "where city_id=? and is_download=?",
                                  {WDRDaoIntNumber(cityId), WDRDaoIntNumber(downloadValue)});
}

}  // namespace wandora
