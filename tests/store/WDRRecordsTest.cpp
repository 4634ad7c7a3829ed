/*
 * Tests the persistent record types: the size and order of their field tables and the SQL type of
 * each field, the JSON readers that map server keys to fields, turning nulls into defaults or
 * absent text, and sorting channels by distance. It also checks how a city keeps its note types.
 * Most tests need no database; WDRRecordsStoreTest uses StoreTest for the one case that writes a
 * row.
 */
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "core/Json.h"
#include "platform/Log.h"
#include "store/dao/WDRChannelDao.h"
#include "store/records/WDRActivity.h"
#include "store/records/WDRChannel.h"
#include "store/records/WDRCity.h"
#include "store/records/WDRTravelLine.h"
#include "store/records/WDRTravelSpot.h"

namespace wandora {
namespace {

// Checked at compile time, so a record that stops meeting the concept breaks the build.
static_assert(PersistentRecord<WDRHotspot> && PersistentRecord<WDRChannel> && PersistentRecord<WDRCity>);

// Fails the test on text that does not parse.
json::Document parse(const char* text) {
  auto document = json::Document::parse(text);
  EXPECT_TRUE(document.has_value()) << text;
  return std::move(*document);
}

TEST(WDRRecords, FieldTablesListThePersistentFieldsKeyFirst) {
  // These counts pin the field tables; adding a field changes both the count and the created
  // table.
  EXPECT_EQ(WDRHotspot::fields().size(), 36u);
  EXPECT_EQ(WDRHotspot::fields().front().name, "hotspotId");
  EXPECT_EQ(WDRChannel::fields().size(), 27u);
  EXPECT_EQ(WDRChannel::fields().back().name, "isPub");
  EXPECT_EQ(WDRCity::fields().size(), 16u);
  EXPECT_EQ(WDRNote::fields().size(), 18u);
  EXPECT_EQ(WDRTravelSpot::fields().back().name, "distance");
  // Names follow the order of the field table.
  auto names = propertyNames<WDRTravelLine>();
  EXPECT_EQ(names, (std::vector<std::string>{"travelLineId", "cityId", "lineName", "lineIntro", "smaImg",
                                             "attention", "days", "travelService", "linePrice", "isDownload",
                                             "isPublish", "isValid"}));
  EXPECT_EQ(propertyTypes<WDRTravelSpot>().at("longitude"), "REAL");
  // level holds values such as "AAAA", so it is stored as TEXT.
  EXPECT_EQ(propertyTypes<WDRTravelSpot>().at("level"), "TEXT");
}

TEST(WDRRecords, DictionaryToChannelTakesNumbersOnlyWhenNotNull) {
  auto doc = parse(R"({"id":12,"parentId":3,"cityId":261,"orderId":null,"cityName":null,"channelName":"西湖",
      "abstruct":"intro","clientIcon":"i.png","clientSelIcon":"s.png","valid":1,"isPub":1,"longitude":120.5,
      "latitude":30.25,"latitudeOffset":0.001,"titleTag":"湖,景","imgCount":"4"})");
  platform::LogCapture log;
  auto channel = WDRChannel::dictionaryToChannel(doc.root());
  ASSERT_TRUE(channel.has_value());
  EXPECT_EQ(channel->channelId, 12);
  // A null number gives 0; a null text such as cityName stays absent rather than empty.
  EXPECT_EQ(channel->orderId, 0);
  EXPECT_FALSE(channel->cityName.has_value());
  EXPECT_EQ(channel->name, "西湖");
  EXPECT_EQ(channel->intro, "intro");
  EXPECT_EQ(channel->iconSelect, "s.png");
  EXPECT_EQ(channel->imageCount, 4);
  EXPECT_DOUBLE_EQ(channel->latitudeOffset, 0.001);
  EXPECT_EQ(channel->tag, "湖,景");
  // The reader logs the longitude with six decimals.
  EXPECT_TRUE(log.contains("tempChannel. 120.500000"));
}

class WDRRecordsStoreTest : public testing::StoreTest {};

TEST_F(WDRRecordsStoreTest, ChannelWithNullCityNameIsStoredWithNull) {
  auto doc = parse(R"({"id":5,"cityName":null,"orderId":null})");
  auto channel = WDRChannel::dictionaryToChannel(doc.root());
  ASSERT_TRUE(channel);
  ASSERT_TRUE(WDRChannelDao().insertTable(WDRChannelDao::kTable, *channel));
  // Absent text is written as SQL NULL, and orderId 0 from a JSON null is written as 0.
  EXPECT_EQ(typeOf("city_name", "SM_T_CHANNEL WHERE channel_id=5"), "null");
  EXPECT_EQ(count("SM_T_CHANNEL WHERE channel_id=5 AND order_id=0"), 1);
}

TEST(WDRRecords, ReadersGiveNoneForMissingOrEmptyObjects) {
  platform::LogCapture log;
  auto empty = parse("{}");
  // An empty object, a missing value and a JSON array all give no record.
  EXPECT_FALSE(WDRChannel::dictionaryToChannel(empty.root()));
  EXPECT_FALSE(WDRChannel::dictionaryToChannel(std::nullopt));
  EXPECT_TRUE(log.contains("warning dictionaryToChannel:传入的dictionary为空"));
  EXPECT_FALSE(WDRActivity::dictionaryToActivity(empty.root()));
  // This is the wording the activity reader logs for an empty object.
  EXPECT_TRUE(log.contains("warning:dictionaryToTravelSpot方法传入dictionary为空"));
  EXPECT_FALSE(WDRTravelLine::dictionaryToTravelLine(empty.root()));
  EXPECT_FALSE(WDRTravelSpot::dictionaryToTravelSpot(std::nullopt));
  auto array = parse("[1]");
  EXPECT_FALSE(WDRTravelLine::dictionaryToTravelLine(array.root()));
}

TEST(WDRRecords, TravelLineIsAlwaysPublishedAndValid) {
  auto doc = parse(R"({"id":"7","cityId":261,"lineName":"两日游","intro":"i","lineDes":"注意","days":2,
      "isPublish":0,"valid":0,"linePrice":"100","hotspotLineMap":{"1":[{"hotspotId":3}]}})");
  auto line = WDRTravelLine::dictionaryToTravelLine(doc.root());
  ASSERT_TRUE(line);
  // The id "7" arrives as a string and is still read as 7.
  EXPECT_EQ(line->travelLineId, 7);
  EXPECT_EQ(line->lineIntro, "i");
  EXPECT_EQ(line->attention, "注意");
  EXPECT_EQ(line->days, 2);
  // isPublish and valid are 0 in the input but are always set to 1.
  EXPECT_EQ(line->isPublish, 1);
  EXPECT_EQ(line->isValid, 1);
  // A nested object is kept as compact JSON text.
  EXPECT_EQ(line->hotspotLineMapJson, R"({"1":[{"hotspotId":3}]})");
}

TEST(WDRRecords, TravelSpotAndActivityMapTheirKeys) {
  auto spot = WDRTravelSpot::dictionaryToTravelSpot(
      parse(R"({"id":4,"spotName":"灵隐寺","thumnImg":"t.jpg","spotAudio":"a.mp3","mapLevel":null,
          "longitude":120.1,"isRecommend":1,"level":"AAAA","hotspotSpotList":[{"hotspotId":1}]})")
          .root());
  ASSERT_TRUE(spot);
  EXPECT_EQ(spot->travelSpotName, "灵隐寺");
  EXPECT_EQ(spot->imgPath, "t.jpg");
  EXPECT_EQ(spot->audioPath, "a.mp3");
  // A null mapLevel gives 0; a missing imgList leaves imgListJson absent.
  EXPECT_EQ(spot->mapLevel, 0);
  EXPECT_DOUBLE_EQ(spot->longitude, 120.1);
  EXPECT_EQ(spot->level, "AAAA");
  EXPECT_EQ(spot->hotspotSpotListJson, R"([{"hotspotId":1}])");
  EXPECT_FALSE(spot->imgListJson);

  auto activity = WDRActivity::dictionaryToActivity(
      parse(R"({"id":9,"cityId":null,"title":"打卡","subImg":"s.jpg","prizeRemark":"奖","getPrizeCount":3})")
          .root());
  ASSERT_TRUE(activity);
  EXPECT_EQ(activity->activityId, 9);
  // A null cityId gives 0, and getPrizeCount goes to count.
  EXPECT_EQ(activity->cityId, 0);
  EXPECT_EQ(activity->name, "打卡");
  EXPECT_EQ(activity->imgPath, "s.jpg");
  EXPECT_EQ(activity->prizeName, "奖");
  EXPECT_EQ(activity->count, 3);
}

TEST(WDRRecords, ChannelsSortByDistanceWithUnplacedChannelsLast) {
  platform::Location here;
  here.latitude = 30.25;
  here.longitude = 120.15;
  auto make = [](int id, double lat, double lon) {
    WDRChannel c;
    c.channelId = id;
    c.latitude = lat;
    c.longitude = lon;
    return c;
  };
  std::vector<WDRChannel> channels{make(1, 30.30, 120.15), make(2, 0, 0), make(3, 30.26, 120.15),
                                   make(4, 0, 0), make(5, 31.0, 121.0)};
  // A channel at 0,0 counts as having no position: its distance is not recomputed, and unplaced
  // channels go last in their original order.
  channels[1].distance = 99;  // no position: kept
  auto sorted = WDRChannel::sortByDistance(channels, here);
  std::vector<int> order;
  for (const auto& c : sorted)
    order.push_back(c.channelId);
  // Nearest first: 3 is 0.01° away, 1 is 0.05°, and 5 is about a degree off; then 2 and 4 as
  // given.
  EXPECT_EQ(order, (std::vector<int>{3, 1, 5, 2, 4}));
  EXPECT_DOUBLE_EQ(sorted[3].distance, 99);
  // 0.01° of latitude × about 111.2 km per degree ≈ 1112 m.
  EXPECT_NEAR(sorted[0].distance, 1112, 5);  // 0.01 degree of latitude
}

TEST(WDRRecords, CityNoteTypesAreSharedBetweenListAndLookUp) {
  WDRCity city;
  WDRNoteType a;
  a.noteTypeId = 7;
  WDRNoteType b;
  b.noteTypeId = 3;
  city.addNoteType(a);
  city.addNoteType(b);
  // The array keeps the order of addition (7, then 3), and the map is keyed by the id as text.
  ASSERT_EQ(city.getNoteTypeArray().size(), 2u);
  EXPECT_EQ(city.getNoteTypeArray()[0]->noteTypeId, 7);
  // Both hold the same object, so a change made through the map shows in the array.
  city.noteTypes.at("3")->name = std::string("美食");
  EXPECT_EQ(city.getNoteTypeArray()[1]->name, "美食");

  city.latitude = 30.25;
  city.longitude = 120.15;
  platform::Location there;
  there.latitude = 30.25;
  there.longitude = 120.15;
  // getDistance both returns the distance and stores it in city.distance.
  EXPECT_DOUBLE_EQ(city.getDistance(there), 0.0);
  EXPECT_DOUBLE_EQ(city.distance, 0.0);
}

}  // namespace
}  // namespace wandora
