#include "store/dao/WDRActivityDao.h"

namespace wandora {

bool WDRActivityDao::createTable() {
  return executeSQL(kCreateSQL);
}

std::vector<WDRActivity> WDRActivityDao::getActivitiesByCityId(std::int32_t cityId) {
  std::vector<WDRActivity> activities;
  WDRStatement s = query(
      "SELECT ID,CITY_ID,NAME,INTRO,IMGPATH,PRIZENAME,PRIZEIMGPATH,STARTDATE,ENDDATE,SPONSOR,CONTENT,COUNT "
      "FROM "
      "SM_T_ACTIVITY WHERE CITY_ID=?",
      {WDRDaoIntNumber(cityId)});
  while (s.step()) {
    WDRActivity a;
    a.activityId = s.intColumn(0);
    a.cityId = s.intColumn(1);
    a.name = s.textColumn(2);
    a.intro = s.textColumn(3);
    a.imgPath = s.textColumn(4);
    a.prizeName = s.textColumn(5);
    a.prizeImgPath = s.textColumn(6);
    a.startDate = s.textColumn(7);
    a.endDate = s.textColumn(8);
    a.sponsor = s.textColumn(9);
    a.content = s.textColumn(10);
    a.count = s.intColumn(11);
    activities.push_back(std::move(a));
  }
  return activities;
}

bool WDRActivityDao::addActivityList(const std::vector<WDRActivity>& activities) {
  std::vector<WDRBatchSQL> batch;
  for (const auto& a : activities) {
    batch.emplace_back("DELETE FROM SM_T_ACTIVITY WHERE ID=?", SqlParams{WDRDaoIntNumber(a.activityId)});
    SqlParams p{WDRDaoIntNumber(a.activityId), WDRDaoIntNumber(a.cityId)};
    for (const auto* text : {&a.name, &a.intro, &a.imgPath, &a.prizeName, &a.prizeImgPath, &a.startDate,
                             &a.endDate, &a.sponsor, &a.content}) {
      paramsPutStringOrNull(p, *text);
    }
    p.emplace_back(WDRDaoIntNumber(a.count));
    batch.emplace_back(
        "INSERT INTO "
        "SM_T_ACTIVITY(ID,CITY_ID,NAME,INTRO,IMGPATH,PRIZENAME,PRIZEIMGPATH,STARTDATE,ENDDATE,SPONSOR,"
        "CONTENT,COUNT) "
        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?);",
        std::move(p));
  }
  return batchSQl(batch);
}

bool WDRActivityDao::clearData() {
  return executeSQL("DELETE FROM SM_T_ACTIVITY");
}

}  // namespace wandora
