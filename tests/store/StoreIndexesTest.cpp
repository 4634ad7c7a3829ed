#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "store/dao/WDRActivityDao.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRCityCellDao.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/dao/WDRHotspotLineDao.h"
#include "store/dao/WDRHotspotSpotDao.h"
#include "store/dao/WDRImgDao.h"
#include "store/dao/WDRNoteDao.h"
#include "store/dao/WDRNoteTypeDao.h"
#include "store/dao/WDRTravelLineDao.h"

namespace wandora {
namespace {

// Records every statement the thread's connection runs, with its values.
class StatementRecorder {
 public:
  StatementRecorder() {
    dao_.openDB();  // the thread's connection, which every data-access object uses
    sqlite3_trace_v2(dao_.database, SQLITE_TRACE_STMT, &StatementRecorder::record, this);
  }
  ~StatementRecorder() {
    sqlite3_trace_v2(dao_.database, 0, nullptr, nullptr);
    dao_.closeDB();
  }
  std::vector<std::string> take() { return std::exchange(statements_, {}); }

 private:
  static int record(unsigned, void* self, void* statement, void* sqlText) {
    // Statements run by triggers arrive as comments ("-- ..."); only the caller's count.
    if (static_cast<const char*>(sqlText)[0] == '-') return 0;
    char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    if (expanded) static_cast<StatementRecorder*>(self)->statements_.emplace_back(expanded);
    sqlite3_free(expanded);
    return 0;
  }
  WDRBaseDao dao_;
  std::vector<std::string> statements_;
};

// The lines of EXPLAIN QUERY PLAN for a statement.
std::vector<std::string> queryPlan(const std::string& sql) {
  WDRBaseDao dao;
  WDRStatement plan = dao.query("EXPLAIN QUERY PLAN " + sql);
  std::vector<std::string> lines;
  while (plan.step())
    lines.push_back(plan.textColumn(3).value_or(""));
  return lines;
}

bool scansTable(const std::string& planLine, const std::string& table) {
  std::string upper = planLine;
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string scan = "SCAN " + table;
  return upper == scan || upper.rfind(scan + " ", 0) == 0;
}

using StoreIndexesTest = testing::StoreTest;

TEST_F(StoreIndexesTest, ContentQueriesReadTheirRowsThroughAnIndex) {
  StatementRecorder recorder;
  WDRNote byCity, byType, byBoth;
  byCity.cityId = 261;
  byType.noteTypeId = 7;
  byBoth.cityId = 261;
  byBoth.noteTypeId = 7;
  WDRNoteDao().getList(byCity);
  WDRNoteDao().getList(byType);
  WDRNoteDao().getList(byBoth);
  WDRNoteType typesOfCity;
  typesOfCity.cityId = 261;
  WDRNoteTypeDao().getList(typesOfCity);
  WDRHotspotDao().getHotspotById(5);
  WDRHotspotDao().getHotspotListByCity(261);
  WDRHotspotDao().searchHotspotsByCityId(261, {}, std::string("西湖"));
  WDRHotspotDao().searchHotspotsByCityId(261, {"1"}, std::string("Lake"));
  WDRChannelDao().searchChannelsByParentId(0, 1, 261, 1);
  WDRChannelDao().searchChannelsByParentId(0, 261, {"tea"}, 1, 1, std::string("茶"));
  WDRImgDao().selectImgsByObjId(5, 1);
  WDRActivityDao().getActivitiesByCityId(261);
  WDRTravelLineDao().selectTravelLinesByKeyword("一日", 261);
  WDRHotspotLineDao().selectHotspotLinesByLineId(3, 1);
  WDRHotspotSpotDao().selectHotspotSpotsBySpotId(3);
  WDRCityCellDao().searchDownloadWithCityId(261);
  const std::vector<std::string> statements = recorder.take();
  ASSERT_GE(statements.size(), 18u);

  const std::vector<std::string> tables = {
      "SM_T_NOTE",     "SM_T_NOTE_TYPE",  "SM_T_HOTSPOT",     "SM_T_CHANNEL",        "SM_T_IMG",
      "SM_T_ACTIVITY", "SM_T_TRAVELLINE", "SM_T_HOTSPOTLINE", "SM_T_TRAVELSPOTSPOT", "SM_T_CITYCELL"};
  int searchesThroughTheIndex = 0;
  for (const auto& sql : statements) {
    const auto plan = queryPlan(sql);
    ASSERT_FALSE(plan.empty()) << sql;
    for (const auto& line : plan) {
      for (const auto& table : tables)
        EXPECT_FALSE(scansTable(line, table)) << sql << "\n  plan: " << line;
      if (line.find("SM_T_HOTSPOT_SEARCH VIRTUAL TABLE") != std::string::npos) ++searchesThroughTheIndex;
    }
  }
  EXPECT_EQ(searchesThroughTheIndex, 2);
}

TEST_F(StoreIndexesTest, AStoreWithoutTheIndexesGainsThemAtTheNextStart) {
  exec("DROP INDEX SM_I_NOTE_CITY_TYPE; DROP INDEX SM_I_HOTSPOT_CITY");
  EXPECT_TRUE(scansTable(queryPlan("SELECT * FROM SM_T_HOTSPOT WHERE CITY_ID=1").front(), "SM_T_HOTSPOT"));
  ASSERT_TRUE(WDRSysConfig::initDataBase());
  EXPECT_EQ(count("sqlite_master WHERE type='index' AND name IN ('SM_I_NOTE_CITY_TYPE','SM_I_HOTSPOT_CITY')"),
            2);
  EXPECT_FALSE(scansTable(queryPlan("SELECT * FROM SM_T_HOTSPOT WHERE CITY_ID=1").front(), "SM_T_HOTSPOT"));
}

}  // namespace
}  // namespace wandora
