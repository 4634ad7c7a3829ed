#pragma once

#include <cstdint>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRActivity.h"

namespace wandora {

// Check-in activities of the cities (SM_T_ACTIVITY).
class WDRActivityDao : public WDRBaseDao {
 public:
  static constexpr const char* kCreateSQL =
      "CREATE TABLE IF NOT EXISTS SM_T_ACTIVITY(ID INTEGER PRIMARY KEY,CITY_ID INTEGER,NAME TEXT,INTRO "
      "TEXT,IMGPATH "
      "TEXT,PRIZENAME TEXT,PRIZEIMGPATH TEXT,STARTDATE TEXT,ENDDATE TEXT,SPONSOR TEXT,CONTENT TEXT,COUNT "
      "INTEGER);";

  bool createTable();
  std::vector<WDRActivity> getActivitiesByCityId(std::int32_t cityId);
  // Replaces the rows of all activities in one transaction.
  bool addActivityList(const std::vector<WDRActivity>& activities);
  bool clearData();
};

}  // namespace wandora
