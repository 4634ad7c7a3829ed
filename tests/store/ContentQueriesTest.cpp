#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "StoreTestSupport.h"
#include "platform/Log.h"
#include "store/dao/WDRActivityDao.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRCityDao.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/dao/WDRHotspotLineDao.h"
#include "store/dao/WDRHotspotSpotDao.h"
#include "store/dao/WDRHotspotTypeDao.h"
#include "store/dao/WDRImgDao.h"
#include "store/dao/WDRNoteDao.h"
#include "store/dao/WDRNoteTypeDao.h"
#include "store/dao/WDRTravelLineDao.h"

namespace wandora {
namespace {

using ContentQueriesTest = testing::StoreTest;

WDRCity city(int id, const char* pinyin, std::optional<std::string> historyDate = std::nullopt) {
  WDRCity c;
  c.cityId = id;
  c.cityName = std::string("city ") + pinyin;
  c.pinyin = std::string(pinyin);
  c.latitude = 30.25;
  c.longitude = 120.125;
  c.historyDate = std::move(historyDate);
  return c;
}

WDRHotspot hotspot(int id, int typeId, const char* name, const char* tag = nullptr, int cityId = 261) {
  WDRHotspot h;
  h.hotspotId = id;
  h.hotspotTypeId = typeId;
  h.hotspotName = std::string(name);
  if (tag) h.tag = std::string(tag);
  h.cityId = cityId;
  return h;
}

std::set<int> ids(const std::vector<WDRHotspot>& hotspots) {
  std::set<int> s;
  for (const auto& h : hotspots)
    s.insert(h.hotspotId);
  return s;
}

TEST_F(ContentQueriesTest, CityRowsRoundTripAndHistoryIsNewestFirst) {
  WDRCityDao dao;
  WDRCity hz = city(261, "hangzhou", "2012-05-01 10:00:00");
  hz.description = std::string("");  // empty text stays empty
  ASSERT_TRUE(dao.insert(hz));
  ASSERT_TRUE(dao.insert(city(1, "beijing")));
  ASSERT_TRUE(dao.insert(city(2, "shanghai", "2012-06-01 09:00:00")));

  EXPECT_EQ(dao.getAllCitys().size(), 3u);
  auto history = dao.getHistoryCitys();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].cityId, 2);
  EXPECT_EQ(history[1].cityId, 261);

  auto read = dao.getCity(261);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->pinyin, "hangzhou");
  EXPECT_EQ(read->description, "");
  EXPECT_FALSE(read->tags.has_value());
  EXPECT_DOUBLE_EQ(read->latitude, 30.25);  // stored in a TEXT column, read as a double
  EXPECT_FALSE(dao.getCity(999));
  EXPECT_TRUE(dao.isExistCity(1));
  EXPECT_FALSE(dao.isExistCity(999));

  hz.isDownload = 1;
  hz.historyDate.reset();
  ASSERT_TRUE(dao.update(hz));
  EXPECT_EQ(dao.getCityByCityId(261)->isDownload, 1);
  EXPECT_EQ(dao.getHistoryCitys().size(), 1u);
}

TEST_F(ContentQueriesTest, TwoCitiesWithOnePinyinGiveNoneAndTheLogLine) {
  WDRCityDao dao;
  ASSERT_TRUE(dao.insert(city(1, "suzhou")));
  ASSERT_TRUE(dao.insert(city(2, "suzhou")));
  ASSERT_TRUE(dao.insert(city(3, "xian")));
  platform::LogCapture log;
  EXPECT_FALSE(dao.getTheCity("suzhou"));
  EXPECT_TRUE(log.contains("error:Too many results returned for sql:"));
  EXPECT_EQ(dao.getTheCity("xian")->cityId, 3);
}

TEST_F(ContentQueriesTest, HotspotRowsKeepAll36Columns) {
  WDRHotspot h = hotspot(5, 12, "西湖", "湖");
  h.latitude = 30.2467;
  h.longitude = 120.1485;
  h.latiudeOffset = 30.2501;
  h.longitudeOffset = 120.1532;
  h.level = 5;
  h.phone = std::string("0571-1");
  h.businessStart = std::string("08:00");
  h.channelPId = 40;
  h.playNote = std::string("");
  h.distance = 77;  // transient
  WDRHotspotDao dao;
  ASSERT_TRUE(dao.insertHotspot(h));
  auto read = dao.getHotspotById(5);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->hotspotName, "西湖");
  EXPECT_DOUBLE_EQ(read->latiudeOffset, 30.2501);
  EXPECT_EQ(read->level, 5);
  EXPECT_EQ(read->cityId, 261);
  EXPECT_EQ(read->businessStart, "08:00");
  EXPECT_EQ(read->channelPId, 40);
  EXPECT_EQ(read->playNote, "");
  EXPECT_FALSE(read->playTime.has_value());
  EXPECT_DOUBLE_EQ(read->distance, 0.0);

  h.playTime = std::string("30");
  h.hotspotName = std::string("西湖十景");
  platform::LogCapture log;
  ASSERT_TRUE(dao.updateHotspot(h));
  EXPECT_TRUE(log.contains(" id  :5 , playTime:30 , playNote: "));
  read = dao.getHotspotById(5);
  EXPECT_EQ(read->hotspotName, "西湖十景");
  EXPECT_EQ(read->playTime, "30");
  EXPECT_EQ(dao.getHotspotListByCity(261).size(), 1u);
  EXPECT_TRUE(dao.getHotspotListByCity(1).empty());
}

TEST_F(ContentQueriesTest, AddHotspotListReplacesByIdInOneTransaction) {
  WDRHotspotDao dao;
  ASSERT_TRUE(dao.addHotspotList({hotspot(1, 1, "a"), hotspot(2, 1, "b")}));
  ASSERT_TRUE(dao.addHotspotList({hotspot(2, 1, "b2"), hotspot(3, 1, "c")}));
  EXPECT_EQ(count("SM_T_HOTSPOT"), 3);
  EXPECT_EQ(dao.getHotspotById(2)->hotspotName, "b2");
  EXPECT_EQ(dao.getHotspotById(1)->hotspotName, "a");
}

TEST_F(ContentQueriesTest, TypeSearchMatchesTypeCodesAsSubstrings) {
  WDRHotspotDao dao;
  ASSERT_TRUE(dao.addHotspotList({hotspot(1, 1, "寺", ""), hotspot(2, 5, "塔", ""), hotspot(3, 15, "桥", ""),
                                  hotspot(4, 51, "馆", ""), hotspot(5, 3, "园", ""), hotspot(6, 2, "无名")}));
  // Hotspot 6 has no tag but a name, so an empty keyword still finds it.
  EXPECT_EQ(ids(dao.searchHotspotsByCityId(261, {"1", "5"}, std::nullopt)), (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(ids(dao.searchHotspotsByCityId(261, {}, std::string(""))), (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ids(dao.searchHotspotsByCityId(261, {"3"}, std::string("园"))), (std::set<int>{5}));
  EXPECT_TRUE(dao.searchHotspotsByCityId(1, {}, std::string("")).empty());
}

TEST_F(ContentQueriesTest, SearchWordsAreValuesNotSql) {
  WDRHotspotDao dao;
  ASSERT_TRUE(dao.addHotspotList({hotspot(1, 1, "Lou's Noodles"), hotspot(2, 1, "100% Tea"),
                                  hotspot(3, 1, "1000 Teas"), hotspot(4, 1, "a_b"), hotspot(5, 1, "axb")}));
  struct Case {
    const char* keyword;
    std::set<int> expected;
  };
  const Case cases[] = {
      {"Lou's", {1}},  // an apostrophe finds its row instead of breaking the statement
      {"100%", {2}},   // "%" and "_" match only themselves
      {"a_b", {4}},   {"') OR 1=1 --", {}}, {"\\", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ids(dao.searchHotspotsByCityId(261, {}, std::string(c.keyword))), c.expected) << c.keyword;
  }
  EXPECT_EQ(count("SM_T_HOTSPOT"), 5);
}

TEST_F(ContentQueriesTest, HotspotsOfSpotsAndLinesSkipMissingOnes) {
  WDRHotspotDao dao;
  ASSERT_TRUE(dao.addHotspotList({hotspot(1, 1, "a"), hotspot(2, 1, "b")}));
  WDRBaseDao generic;
  ASSERT_TRUE(generic.batchTable(WDRHotspotSpotDao::kTable,
                                 std::vector<WDRHotspotSpot>{{2, 10, 7}, {99, 11, 7}, {1, 12, 7}}));
  auto spotHotspots = dao.selectHotspotsByTravelSpotId(7);
  ASSERT_TRUE(spotHotspots);
  ASSERT_EQ(spotHotspots->size(), 2u);
  // Links come in store order (by hotspot, the key); the missing hotspot 99 is skipped.
  EXPECT_EQ((*spotHotspots)[0].hotspotId, 1);
  EXPECT_EQ((*spotHotspots)[1].hotspotId, 2);
  EXPECT_FALSE(dao.selectHotspotsByTravelSpotId(8));

  // A hotspot listed on two days ends up on the day written last.
  ASSERT_TRUE(generic.batchTable(WDRHotspotLineDao::kTable,
                                 std::vector<WDRHotspotLine>{{1, 3, 1}, {2, 3, 1}, {1, 3, 2}}));
  EXPECT_EQ(count("SM_T_HOTSPOTLINE"), 2);
  EXPECT_EQ(dao.selectHotspotsByTravelLineId(3, 1)->size(), 1u);
  EXPECT_EQ(dao.selectHotspotsByTravelLineId(3, 2)->front().hotspotId, 1);
  EXPECT_FALSE(dao.selectHotspotsByTravelLineId(3, 3));
}

WDRNote note(int id, int cityId, int typeId, int order) {
  WDRNote n;
  n.noteId = id;
  n.cityId = cityId;
  n.noteTypeId = typeId;
  n.order = order;
  n.title = "note " + std::to_string(id);
  return n;
}

TEST_F(ContentQueriesTest, NoteFiltersAndReplacement) {
  WDRNoteDao dao;
  ASSERT_TRUE(dao.addNotes({note(1, 261, 7, 3), note(2, 1, 7, 1), note(3, 261, 8, 2)}));
  struct Case {
    int cityId;
    int typeId;
    std::vector<int> expected;  // by display order
  };
  const Case cases[] = {{0, 7, {2, 1}}, {261, 0, {3, 1}}, {261, 7, {1}}, {0, 0, {2, 3, 1}}};
  for (const auto& c : cases) {
    std::vector<int> got;
    for (const auto& n : dao.getList(note(0, c.cityId, c.typeId, 0)))
      got.push_back(n.noteId);
    EXPECT_EQ(got, c.expected) << c.cityId << "/" << c.typeId;
  }
  EXPECT_EQ(dao.getList(std::nullopt).size(), 3u);

  WDRNote changed = note(1, 261, 7, 3);
  changed.title = std::string("changed");
  ASSERT_TRUE(dao.addNotes({changed}));
  EXPECT_EQ(count("SM_T_NOTE WHERE ID=1"), 1);
  EXPECT_EQ(dao.getNote(1)->title, "changed");
  EXPECT_TRUE(dao.isExistNote(1));
  ASSERT_TRUE(dao.deleteNote(1));
  EXPECT_FALSE(dao.isExistNote(1));
  EXPECT_FALSE(dao.getNote(1));
}

TEST_F(ContentQueriesTest, NoteInsertStoresAllColumnsAndADuplicateIsOnlyLogged) {
  WDRNote n = note(4, 261, 7, 9);
  n.content = std::string("<p>正文</p>");
  n.cityName = std::string("杭州");
  n.isMoreImg = 1;
  n.hotspotId = 5;
  n.hotspotName = std::string("西湖");
  n.isDownload = 1;
  n.updateDate = std::string("2012-01-02");
  n.imgCount = 3;
  n.notice = std::string("n");
  n.linkToCity = 1;
  n.smaImg = std::string("s.jpg");
  n.intro = std::string("i");
  n.recome = 1;
  WDRNoteDao dao;
  ASSERT_TRUE(dao.insert(n));
  auto read = dao.getNote(4);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->content, n.content);
  EXPECT_EQ(read->cityName, n.cityName);
  EXPECT_EQ(read->isMoreImg, 1);
  EXPECT_EQ(read->hotspotId, 5);
  EXPECT_EQ(read->hotspotName, n.hotspotName);
  EXPECT_EQ(read->updateDate, n.updateDate);
  EXPECT_EQ(read->imgCount, 3);
  EXPECT_EQ(read->notice, n.notice);
  EXPECT_EQ(read->linkToCity, 1);
  EXPECT_EQ(read->smaImg, n.smaImg);
  EXPECT_EQ(read->intro, n.intro);
  EXPECT_EQ(read->recome, 1);
  EXPECT_EQ(read->order, 9);

  platform::LogCapture log;
  n.title = std::string("second");
  EXPECT_FALSE(dao.insert(n));
  EXPECT_TRUE(log.contains("executeSQL Error: failed to excute the database with message."));
  EXPECT_EQ(dao.getNote(4)->title, "note 4");
}

TEST_F(ContentQueriesTest, NoteTypesAreKeyedByIdAndCity) {
  auto type = [](int id, int cityId, const char* name, int order) {
    WDRNoteType t;
    t.noteTypeId = id;
    t.cityId = cityId;
    t.name = std::string(name);
    t.orderId = order;
    return t;
  };
  WDRNoteTypeDao dao;
  ASSERT_TRUE(dao.addNoteTypes({type(1, 261, "美食", 2), type(1, 2, "美食", 1), type(2, 261, "住宿", 1)}));
  ASSERT_TRUE(dao.addNoteTypes({type(1, 261, "吃", 2)}));
  EXPECT_EQ(count("SM_T_NOTE_TYPE"), 3);
  WDRNoteType filter;
  filter.cityId = 261;
  auto list = dao.getList(filter);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].noteTypeId, 2);  // by display order
  EXPECT_EQ(list[1].name, "吃");
  filter.cityId = 2;
  EXPECT_EQ(dao.getList(filter).front().name, "美食");
}

TEST_F(ContentQueriesTest, ImagesFilterByOwnerKindAndId) {
  auto img = [](int id, int type, int objId) {
    WDRImg i;
    i.imgId = id;
    i.type = type;
    i.objId = objId;
    i.bigImg = "big" + std::to_string(id);
    return i;
  };
  WDRImgDao dao;
  ASSERT_TRUE(dao.addImgs({img(1, 3, 5), img(2, 3, 5), img(3, 1, 5), img(4, 3, 6)}));
  EXPECT_EQ(dao.selectImgsByObjId(5, 3).size(), 2u);
  EXPECT_EQ(dao.getList(img(0, 0, 5)).size(), 3u);
  EXPECT_EQ(dao.getList(img(4, 0, 0)).front().bigImg, "big4");
  EXPECT_EQ(dao.getList(std::nullopt).size(), 4u);
  WDRImg changed = img(1, 2, 9);
  ASSERT_TRUE(dao.update(changed));
  EXPECT_EQ(dao.selectImgsByObjId(9, 2).size(), 1u);
}

TEST_F(ContentQueriesTest, HotspotTypesAndActivitiesAreReplacedById) {
  WDRHotspotType t;
  t.hotspotTypeId = 4;
  t.name = std::string("a");
  ASSERT_TRUE(WDRHotspotTypeDao().addHotspotTypes({t}));
  t.name = std::string("b");
  ASSERT_TRUE(WDRHotspotTypeDao().addHotspotTypes({t}));
  EXPECT_EQ(count("SM_T_HOTSPOT_TYPE WHERE ID=4 AND NAME='b'"), 1);
  EXPECT_EQ(count("SM_T_HOTSPOT_TYPE"), 1);

  WDRActivity a;
  a.activityId = 1;
  a.cityId = 261;
  a.name = std::string("first");
  WDRActivityDao dao;
  ASSERT_TRUE(dao.addActivityList({a}));
  a.name = std::string("second");
  a.count = 5;
  ASSERT_TRUE(dao.addActivityList({a}));
  auto list = dao.getActivitiesByCityId(261);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "second");
  EXPECT_EQ(list[0].count, 5);
}

WDRChannel channel(int id, int parentId, const char* name, const char* tag, int order, int valid = 1,
                   int pub = 1) {
  WDRChannel c;
  c.channelId = id;
  c.parentId = parentId;
  c.name = std::string(name);
  if (tag) c.tag = std::string(tag);
  c.orderId = order;
  c.isValid = valid;
  c.isPub = pub;
  c.cityId = 261;
  return c;
}

std::vector<int> channelIds(const std::vector<WDRChannel>& channels) {
  std::vector<int> v;
  for (const auto& c : channels)
    v.push_back(c.channelId);
  return v;
}

TEST_F(ContentQueriesTest, ChannelSearchesByParentTagsAndText) {
  WDRChannelDao dao;
  ASSERT_TRUE(dao.batchTable(
      WDRChannelDao::kTable,
      std::vector<WDRChannel>{channel(1, 0, "西湖", "湖,景", 3), channel(2, 0, "灵隐寺", "寺", 1),
                              channel(3, 0, "河坊街", "街,吃", 2), channel(4, 0, "旧馆", "馆", 0, 0),
                              channel(5, 9, "湖心亭", "湖", 0)}));
  EXPECT_EQ(channelIds(dao.searchChannelsByParentId(0, 1, 261, 1)), (std::vector<int>{2, 3, 1}));
  struct Case {
    std::vector<std::string> tags;
    std::optional<std::string> text;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{}, std::nullopt, {2, 3, 1}},          {{"湖"}, std::nullopt, {1}},
      {{"寺", "吃"}, std::nullopt, {2, 3}},   {{}, std::string("寺"), {2}},
      {{"景", "街"}, std::string("湖"), {1}}, {{"it's"}, std::string("100%"), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(channelIds(dao.searchChannelsByParentId(0, 261, c.tags, 1, 1, c.text)), c.expected);
  }
  EXPECT_EQ(channelIds(dao.searchChannelsByChannelId(5, "湖")), (std::vector<int>{5}));
  EXPECT_TRUE(dao.searchChannelsByChannelId(5, "寺").empty());
}

TEST_F(ContentQueriesTest, MissingChannelGivesNoneAndHotspotChannelsUpdateOrInsert) {
  WDRChannelDao dao;
  EXPECT_FALSE(dao.selectExisitedChannelWithChannelId(30, 1, 1).has_value());

  WDRHotspot h = hotspot(8, 1, "断桥", "桥");
  h.channelId = 30;
  h.channelPId = 3;
  h.channelOrderId = 6;
  h.smaImg = std::string("small.jpg");
  h.latiudeOffset = 30.26;
  h.description = std::string("desc");
  ASSERT_TRUE(dao.insertTheChannelWithHotspot(h));
  auto stored = dao.selectExisitedChannelWithChannelId(30, 1, 1);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->size(), 1u);
  const WDRChannel& c = stored->front();
  EXPECT_EQ(c.parentId, 3);
  EXPECT_EQ(c.name, "断桥");
  EXPECT_EQ(c.objId, 8);
  EXPECT_EQ(c.orderId, 6);
  EXPECT_EQ(c.icon, "small.jpg");
  EXPECT_EQ(c.iconSelect, "small.jpg");
  EXPECT_EQ(c.content, "desc");
  EXPECT_DOUBLE_EQ(c.latitudeOffset, 30.26);
  EXPECT_EQ(c.isDownload, 1);

  // A leaf the channel tree wrote keeps what the hotspot does not carry.
  WDRChannel leaf = channel(30, 3, "断桥", "人文古迹", 6);
  leaf.code = std::string("DQ");
  leaf.showType = 2;
  leaf.childCount = 4;
  ASSERT_TRUE(dao.batchTable(WDRChannelDao::kTable, std::vector<WDRChannel>{leaf}));
  h.hotspotName = std::string("断桥残雪");
  ASSERT_TRUE(dao.insertTheChannelWithHotspot(h));
  EXPECT_EQ(count("SM_T_CHANNEL"), 1);
  const WDRChannel updated = dao.selectExisitedChannelWithChannelId(30, 1, 1)->front();
  EXPECT_EQ(updated.name, "断桥残雪");
  EXPECT_EQ(updated.content, "desc");
  EXPECT_EQ(updated.tag, "人文古迹");
  EXPECT_EQ(updated.code, "DQ");
  EXPECT_EQ(updated.showType, 2);
  EXPECT_EQ(updated.childCount, 4);
}

TEST_F(ContentQueriesTest, TravelLinesByIdAndKeyword) {
  auto line = [](int id, const char* name) {
    WDRTravelLine l;
    l.travelLineId = id;
    l.cityId = 261;
    l.lineName = std::string(name);
    l.days = 2;
    return l;
  };
  WDRTravelLineDao dao;
  ASSERT_TRUE(dao.batchTable(WDRTravelLineDao::kTable,
                             std::vector<WDRTravelLine>{line(1, "西湖一日游"), line(2, "千岛湖两日游")}));
  EXPECT_EQ(dao.selectTravelLineById(2)->lineName, "千岛湖两日游");
  EXPECT_FALSE(dao.selectTravelLineById(3));
  EXPECT_EQ(dao.selectTravelLinesByKeyword("西湖", 261).size(), 1u);
  EXPECT_EQ(dao.selectTravelLinesByKeyword("", 261).size(), 2u);
  EXPECT_TRUE(dao.selectTravelLinesByKeyword("湖", 1).empty());
}

}  // namespace
}  // namespace wandora
