#include <gtest/gtest.h>

#include "server/CannedServer.h"
#include "server/WDRNoteService.h"
#include "server/WDRSpecMesService.h"
#include "server/WDRTravelLineService.h"
#include "server/WDRTravelSpotService.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/dao/WDRHotspotLineDao.h"
#include "store/dao/WDRImgDao.h"
#include "store/dao/WDRNoteDao.h"
#include "store/dao/WDRTravelLineDao.h"

namespace wandora {
namespace {

constexpr const char* kNote = "note!jsonGetNote.action";
constexpr const char* kLine = "travel_line!viewLine.action";
constexpr const char* kSpot = "travel_spot!viewSpot.action";
constexpr const char* kSmList = "spec_mes!querySmList.action";
constexpr const char* kSm = "spec_mes!getSM.action";

using ContentServicesTest = testing::CannedServerTest;

TEST_F(ContentServicesTest, NoteIsFetchedOnceAndItsPicturesComeFromTheStoreAfterwards) {
  WDRNote listed;
  listed.noteId = 502;
  listed.cityId = 261;
  listed.title = "一日游";
  WDRNoteDao().insert(listed);
  answer(kNote, R"({"noteApi":{"id":502,"noteTypeId":12,"imgCount":2,"title":"西湖一日游",
      "content":"<p>@{MAP:楼外楼|1022}</p>","isMoreImg":1,"updateDate":"2026-12-01","notice":null},
      "imgs":[{"id":305020,"bigImg":"b.jpg","smaImg":"s.jpg","describe":"断桥","img_hotspotId":1002},
              {"id":305021,"bigImg":"b2.jpg"}]})");
  auto first = WDRNoteService::getNoteById(502);
  ASSERT_TRUE(first);
  EXPECT_EQ(param(kNote, "noteId"), "502");
  EXPECT_EQ(first->title, "西湖一日游");
  EXPECT_EQ(first->cityId, 261);  // stored fields the answer does not carry stay
  EXPECT_EQ(first->imgArray.size(), 2u);
  auto second = WDRNoteService::getNoteById(502);
  EXPECT_EQ(hits(kNote), 1);
  ASSERT_TRUE(second);
  ASSERT_EQ(second->imgArray.size(), 2u);
  EXPECT_EQ(second->imgArray[0].type, WDRImg::kTypeNote);
  EXPECT_EQ(second->imgArray[0].imgHotspotId, 1002);
  EXPECT_EQ(second->content, "<p>@{MAP:楼外楼|1022}</p>");
}

TEST_F(ContentServicesTest, NoteWithoutNetworkOrAnswerGivesWhatWasStored) {
  context_.reachability().setReachable(false);
  EXPECT_FALSE(WDRNoteService::getNoteById(7));
  context_.reachability().setReachable(true);
  answer(kNote, R"({"noteApi":null})");
  EXPECT_FALSE(WDRNoteService::getNoteById(7));
  EXPECT_FALSE(WDRNoteDao().isExistNote(7));
}

TEST_F(ContentServicesTest, LineDaysFollowTheAnswerAndAreServedFromTheStoreLater) {
  WDRHotspot known;
  known.hotspotId = 1002;
  known.hotspotName = "断桥残雪（已存）";
  WDRHotspotDao().insertHotspot(known);
  answer(kLine,
         R"({"root":{"travelLine":{"id":701,"cityId":261,"lineName":"经典","intro":"两天","lineDes":"早起",
      "days":3,"linePrice":"300","hotspotLineMap":{
        "1":[{"hotspotId":1002,"name":"断桥残雪","thumg":"s.jpg","playTime":90,"playNote":"一小时"},
             {"hotspotId":1012,"name":"白堤","typeId":1}],
        "3":[{"hotspotId":1004,"name":"灵隐寺","latitudeOffset":30.23}]}}}})");
  auto line = WDRTravelLineService::requestTravelLineByTravelLineId(701);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->hotspotDic.size(), 2u);
  ASSERT_EQ(line->hotspotDic.count("1"), 1u);
  EXPECT_EQ(line->hotspotDic.count("2"), 0u);
  EXPECT_EQ(line->hotspotDic["1"][0].playTime, "90");
  EXPECT_DOUBLE_EQ(line->hotspotDic["3"][0].latiudeOffset, 30.23);
  EXPECT_EQ(WDRHotspotDao().getHotspotById(1002)->hotspotName, "断桥残雪（已存）");  // stored ones stay
  EXPECT_EQ(WDRHotspotDao().getHotspotById(1012)->isDownload, 0);
  EXPECT_EQ(WDRHotspotLineDao().selectHotspotLinesByLineId(701, 3).size(), 1u);
  EXPECT_EQ(WDRTravelLineDao().selectTravelLineById(701)->isPublish, 1);

  auto stored = WDRTravelLineService::requestTravelLineByTravelLineId(701);
  EXPECT_EQ(hits(kLine), 1);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->hotspotDic.size(), 2u);
  ASSERT_EQ(stored->hotspotDic["1"].size(), 2u);
  // The hotspot stored before the line took the line's time and tip too.
  EXPECT_EQ(stored->hotspotDic["1"][0].hotspotId, 1002);
  EXPECT_EQ(stored->hotspotDic["1"][0].hotspotName, "断桥残雪（已存）");
  EXPECT_EQ(stored->hotspotDic["1"][0].playTime, "90");
  EXPECT_EQ(stored->hotspotDic["1"][0].playNote, "一小时");
}

TEST_F(ContentServicesTest, SpotPicturesAreStoredAsKindThreeOfTheSpot) {
  answer(kSpot, R"({"root":{"travelSpot":{"id":999,"cityId":261,"spotName":"西湖导览","thumnImg":"t.jpg",
      "spotAudio":"audio/spot_801.mp3","mapLevel":14,"level":"5A","isRecommend":null,
      "hotspotSpotList":[{"hotspotId":1002,"hotspotName":"断桥残雪","thumbImg":"s.jpg"}],
      "imgList":[{"id":208010,"bigImg":"b.jpg","midImg":"m.jpg","smaImg":"s.jpg","name":"湖面"}]}}})");
  auto spot = WDRTravelSpotService::requestTravelSpotByTravelSpotId(801);
  ASSERT_TRUE(spot);
  EXPECT_EQ(spot->travelSpotId, 801);  // the requested id wins
  EXPECT_EQ(spot->audioPath, "audio/spot_801.mp3");
  auto pictures = WDRImgDao().selectImgsByObjId(801, WDRImg::kTypeHotspot);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].name, "湖面");
  EXPECT_EQ(WDRHotspotDao().getHotspotById(1002)->hotspotTypeId, 1);

  auto again = WDRTravelSpotService::requestTravelSpotByTravelSpotId(801);
  EXPECT_EQ(hits(kSpot), 1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->imgList.size(), 1u);
  ASSERT_EQ(again->hotspotList.size(), 1u);
  EXPECT_EQ(again->hotspotList[0].hotspotId, 1002);
}

TEST_F(ContentServicesTest, SpecialMessagesNullMeansNoneMissingMeansEmpty) {
  answer(kSmList,
         R"({"smList":[{"id":601,"title":"喷泉","city_id":261,"city_name":"杭州","update_date":"2026-07-01",
      "recome":1,"latitude":30.2588,"longitude":120.163,"pic":"img/spec_601.jpg"}]})");
  auto list = WDRSpecMesService::getList(261);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].cityName, "杭州");
  EXPECT_DOUBLE_EQ((*list)[0].latitude, 30.2588);
  EXPECT_EQ(param(kSmList, "city_id"), "261");
  answer(kSmList, R"({"smList":null})");
  EXPECT_FALSE(WDRSpecMesService::getList(261));
  answer(kSmList, R"({"other":1})");
  ASSERT_TRUE(WDRSpecMesService::getList(261));
  EXPECT_TRUE(WDRSpecMesService::getList(261)->empty());

  answer(kSm, R"({"specMessage":{"id":601,"title":"喷泉","content":"<p>两场</p>","recome":1}})");
  auto one = WDRSpecMesService::getSpecMes(601);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->content, "<p>两场</p>");
  answer(kSm, "<html></html>", 500);
  EXPECT_FALSE(WDRSpecMesService::getSpecMes(601));
}

}  // namespace
}  // namespace wandora
