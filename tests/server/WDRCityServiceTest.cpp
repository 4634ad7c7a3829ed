#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "server/CannedServer.h"
#include "server/WDRCityService.h"
#include "store/InstallLock.h"
#include "store/dao/WDRBaseDao.h"
#include "store/dao/WDRCityDao.h"
#include "store/dao/WDRImgDao.h"
#include "store/dao/WDRNoteDao.h"
#include "store/dao/WDRUpdateConnectDao.h"

namespace wandora {
namespace {

constexpr const char* kList = "city!jsonList.action";
constexpr const char* kInfo = "city!queryInfoByCity.action";
constexpr const char* kWeather = "weather!getData.action";

constexpr const char* kCatalogue = R"({"cities":[
  {"id":261,"name":"杭州","pinyin":"hangzhou","thumbImg":"city/261.jpg","latitude":30.27,"longitude":120.15,
   "tags":"茶室","isRecome":1,"updateDate":"2026-01-01 00:00:00","intro":"湖山","isPub":1,"valid":1},
  {"id":101,"name":"北京","pinyin":"beijing","isPub":1,"valid":1,"latitude":null,"tags":null},
  {"id":901,"name":"样板城","pinyin":"yangbancheng","isPub":0,"valid":1}]})";

constexpr const char* kCityInfo = R"({"city":{"id":261,"name":"杭州","code":"HZ","pinyin":"hangzhou",
  "description":"省会","weatherCity":"杭州","longitude":120.15,"latitude":30.27,"tags":"茶室"},
  "cityNoteTypes":[{"id":11,"name":"概况","img":"i.png","tags":"t","orderId":2,"hotspotTypeId":null,"displayType":null},
                   {"id":12,"name":"攻略","orderId":1,"displayType":2}],
  "notes":[{"id":501,"noteTypeId":11,"title":"初到","content":"<p>@{tel:057112345}</p>","orderId":1},
           {"id":502,"noteTypeId":12,"title":"一日游","orderId":2},
           {"id":503,"noteTypeId":null,"title":"没有类型"},
           {"id":504,"noteTypeId":12,"title":"下线","valid":"0"}],
  "imgs":[{"id":9001,"objId":null,"objType":2,"bigImg":"b.jpg","midImg":"m.jpg","smaImg":"s.jpg","describe":"湖"}],
  "listHotspotType":[{"id":1,"name":"景点","pid":0,"tags":"公园"},{"id":null,"name":"无"}],
  "updateDate":"2026-12-01 08:00:00"})";

class WDRCityServiceTest : public testing::CannedServerTest {
 protected:
  std::optional<WDRUpdateConnect> infoRecord(std::int32_t cityId) {
    WDRUpdateConnect key;
    key.objId = cityId;
    key.connectUrl = server_.url("/api/") + kInfo;
    return WDRUpdateConnectDao().getObject(key);
  }
};

TEST_F(WDRCityServiceTest, FullCatalogueRewritesRowsAndRefreshedCatalogueFiltersAndKeepsLocalMarks) {
  answer(kList, kCatalogue);
  WDRCityDao dao;
  WDRCity downloaded;
  downloaded.cityId = 261;
  downloaded.isDownload = 1;
  downloaded.historyDate = "2026-11-11 11:11:11";
  ASSERT_TRUE(dao.insert(downloaded));

  auto full = WDRCityService::getAllCitys();
  ASSERT_EQ(full.size(), 3u);
  EXPECT_EQ(full[0].cityName, "杭州");
  EXPECT_EQ(param(kList, "updateDate"), std::nullopt);
  EXPECT_EQ(dao.getCity(261)->isDownload, 0);                       // the whole row was replaced
  EXPECT_EQ(dao.getCity(261)->historyDate, "2026-01-01 00:00:00");  // "updateDate" of the entry
  EXPECT_TRUE(dao.isExistCity(901));                                // unpublished, still written

  // Back to a downloaded city chosen earlier; the refresh keeps both marks.
  auto city = *dao.getCity(261);
  city.isDownload = 1;
  city.historyDate = "2026-11-11 11:11:11";
  ASSERT_TRUE(dao.update(city));
  dao.executeSQL("DELETE FROM SM_T_CITY WHERE ID=901");
  auto refreshed = WDRCityService::getCitysByUpdate();
  EXPECT_TRUE(param(kList, "updateDate").has_value());
  EXPECT_EQ(refreshed.size(), 2u);
  EXPECT_FALSE(dao.isExistCity(901));
  EXPECT_EQ(dao.getCity(261)->isDownload, 1);
  EXPECT_EQ(dao.getCity(261)->historyDate, "2026-11-11 11:11:11");
  EXPECT_EQ(dao.getCity(101)->historyDate, std::nullopt);  // new rows get no history date
  EXPECT_EQ(dao.getCity(101)->isPub, 1);
}

TEST_F(WDRCityServiceTest, BadAnswersChangeNothing) {
  WDRCity stored;
  stored.cityId = 261;
  stored.cityName = "杭州";
  stored.isDownload = 1;
  WDRCityDao().insert(stored);
  for (const auto& [body, status] : testing::badAnswers()) {
    SCOPED_TRACE(body);
    answer(kList, body, status);
    answer(kInfo, body, status);
    answer(kWeather, body, status);
    EXPECT_TRUE(WDRCityService::getAllCitys().empty());
    auto all = WDRCityService::getCitysByUpdate();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].isDownload, 1);
    auto city = WDRCityService::getDataFromServer(261);
    ASSERT_TRUE(city);
    EXPECT_EQ(city->cityName, "杭州");
    EXPECT_TRUE(city->getNoteTypeArray().empty());
    EXPECT_FALSE(WDRCityService::getCityWeather(261));
  }
  // Reachable: the first visit remembers an empty date, which is never sent.
  ASSERT_TRUE(infoRecord(261));
  EXPECT_EQ(infoRecord(261)->updateDate, "");
  EXPECT_EQ(param(kInfo, "updateDate"), std::nullopt);
}

TEST_F(WDRCityServiceTest, CityInformationIsImportedAndItsDateSentBack) {
  answer(kInfo, kCityInfo);
  WDRCity catalogue;
  catalogue.cityId = 261;
  catalogue.intro = "湖山";
  catalogue.thumbImg = "city/261.jpg";
  catalogue.isDownload = 1;
  WDRCityDao().insert(catalogue);
  WDRNote offline;
  offline.noteId = 504;
  offline.noteTypeId = 12;
  offline.cityId = 261;
  WDRNoteDao().insert(offline);

  auto city = WDRCityService::getDataFromServer(261);
  ASSERT_TRUE(city);
  EXPECT_EQ(param(kInfo, "id"), "261");
  EXPECT_EQ(param(kInfo, "updateDate"), std::nullopt);
  EXPECT_EQ(city->cityCode, "HZ");
  EXPECT_EQ(city->intro, "湖山");  // kept from the catalogue row
  EXPECT_EQ(city->isDownload, 1);  // absent in the answer: the stored mark stays
  EXPECT_TRUE(city->historyDate.has_value());
  ASSERT_EQ(city->getNoteTypeArray().size(), 2u);
  EXPECT_EQ(city->getNoteTypeArray()[0]->noteTypeId, 12);  // ordered by ORDER_ID
  EXPECT_EQ(city->getNoteTypeArray()[0]->displayType, 2);
  EXPECT_EQ(city->getNoteTypeArray()[1]->displayType, 1);  // null display type means 1
  ASSERT_EQ(city->getNoteTypeArray()[1]->noteArray.size(), 1u);
  EXPECT_EQ(city->getNoteTypeArray()[1]->noteArray[0].isDownload, 1);  // it carried content
  EXPECT_EQ(city->getNoteTypeArray()[0]->noteArray.size(), 1u);        // 504 withdrawn, 503 skipped
  EXPECT_FALSE(WDRNoteDao().isExistNote(503));
  EXPECT_FALSE(WDRNoteDao().isExistNote(504));
  ASSERT_EQ(city->getImgArray().size(), 1u);
  EXPECT_EQ(city->getImgArray()[0].objId, 261);  // null owner means the city
  EXPECT_EQ(infoRecord(261)->updateDate, "2026-12-01 08:00:00");

  WDRCityService::getDataFromServer(261);
  EXPECT_EQ(param(kInfo, "updateDate"), "2026-12-01 08:00:00");
}

TEST_F(WDRCityServiceTest, TheAnswerIsWrittenOnlyWhenNoPackageIsBeingInstalled) {
  answer(kInfo, kCityInfo);
  std::unique_lock installing(InstallLock::mutex());
  std::thread visit([] { WDRCityService::getDataFromServer(261); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (hits(kInfo) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(hits(kInfo), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(WDRCityDao().getCity(261)) << "written while a package was being installed";
  installing.unlock();
  visit.join();
  EXPECT_TRUE(WDRCityDao().getCity(261));
}

TEST_F(WDRCityServiceTest, UpdateDateStaysWhenTheImportDidNotCommit) {
  answer(kInfo, kCityInfo);
  WDRCityService::getDataFromServer(261);
  auto record = *infoRecord(261);
  record.updateDate = "2026-06-01 00:00:00";
  ASSERT_TRUE(WDRUpdateConnectDao().updateObject(record));

  WDRBaseDao().executeSQL("DROP TABLE SM_T_NOTE");
  std::string newer = kCityInfo;
  newer.replace(newer.find("2026-12-01 08:00:00"), 19, "2026-12-24 08:00:00");
  answer(kInfo, newer);
  WDRCityService::getDataFromServer(261);
  EXPECT_EQ(infoRecord(261)->updateDate, "2026-06-01 00:00:00");
}

TEST_F(WDRCityServiceTest, OfflineCityComesFromTheStoreAndMovesToTheTopOfTheHistory) {
  answer(kInfo, kCityInfo);
  WDRCityService::getDataFromServer(261);
  WDRCityDao dao;
  auto stored = *dao.getCity(261);
  stored.historyDate = "1999-01-01 00:00:00";
  dao.update(stored);
  WDRCity other;
  other.cityId = 101;
  other.historyDate = "2000-01-01 00:00:00";
  dao.insert(other);
  ASSERT_EQ(dao.getHistoryCitys().front().cityId, 101);
  context_.reachability().setReachable(false);

  auto city = WDRCityService::getDataFromDatabase(261);
  ASSERT_TRUE(city);
  EXPECT_EQ(city->getNoteTypeArray().size(), 2u);
  EXPECT_EQ(city->getImgArray().size(), 1u);
  EXPECT_EQ(dao.getHistoryCitys().front().cityId, 261);
  EXPECT_FALSE(WDRCityService::getDataFromDatabase(999));
}

TEST_F(WDRCityServiceTest, WeatherMapsItsKeysAndNullMeansNone) {
  answer(kWeather,
         R"({"weather":{"cityName":"杭州","currentyDay":"星期日","currentIcon":"w/d.png","currentTemp":"8~15",
      "next1Info":"晴","next3Info":null,"nowTemp":12,"updateDate":"2026-12-13 08:00","cyjy":"外套","jyhd":"游湖"}})");
  auto weather = WDRCityService::getCityWeather(261);
  ASSERT_TRUE(weather);
  EXPECT_EQ(param(kWeather, "id"), "261");
  EXPECT_EQ(weather->currentDay, "星期日");
  EXPECT_EQ(weather->next1Info, "晴");
  EXPECT_EQ(weather->next3Info, std::nullopt);
  EXPECT_EQ(weather->nowTemp, "12");
  EXPECT_EQ(weather->time, "2026-12-13 08:00");
  EXPECT_EQ(weather->dressInfo, "外套");
  EXPECT_EQ(weather->travelInfo, "游湖");
  answer(kWeather, R"({"weather":null})");
  EXPECT_FALSE(WDRCityService::getCityWeather(261));
}

}  // namespace
}  // namespace wandora
