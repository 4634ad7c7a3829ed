// The JSON mapping of every record the gateway reads (hotspots, channels,
// activities, travel lines and spots, pictures, members, comments, statuses,
// news), fed with mutated answers in a fixed-seed loop: no input may throw
// or crash, and what is not an object never becomes a record.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "core/Json.h"
#include "server/WDRActivityService.h"
#include "server/WDRComment.h"
#include "server/WDRCommentService.h"
#include "server/WDRHotspotService.h"
#include "server/WDRMember.h"
#include "server/WDRNewsService.h"
#include "server/WDRTravelLineService.h"
#include "server/WDRTravelSpotService.h"
#include "server/WDRTrendsService.h"
#include "store/records/WDRActivity.h"
#include "store/records/WDRChannel.h"
#include "store/records/WDRTravelLine.h"
#include "store/records/WDRTravelSpot.h"
#include "testing/FuzzMutator.h"

namespace wandora {
namespace {

// Answers of the shapes the gateway receives, as seeds.
const std::vector<std::string> kSeeds = {
    R"j({"hotspots":[{"id":1002,"name":"断桥","latitude":30.26,"longitude":120.15,"typeId":1,"smaImg":"a.jpg",)j"
    R"j("intro":null,"currentScore":"4","tag":"湖"}],"updateDate":"2026-12-01 10:00:00"})j",
    R"j({"id":7,"parentId":0,"cityId":261,"objId":1002,"channelName":"西湖","abstruct":"湖","channelType":5,)j"
    R"j("valid":1,"isPub":1,"latitude":30.25,"longitude":120.16,"audioPath":"a.mp3","titleTag":"lake"})j",
    R"j({"id":3,"cityId":261,"name":"春游","intro":"x","imgPath":"p.png","prizeName":"茶","startDate":)j"
    R"j("2026-03-01","endDate":"2026-04-01","count":5,"hotspots":[{"id":1,"name":"a","isSigned":1}]})j",
    R"j({"id":701,"cityId":261,"lineName":"一日游","days":1,"hotspots":[{"id":1,"day":1,"hotspot":{"id":1002,)j"
    R"j("name":"断桥"}}],"imgs":[{"id":5,"bigImg":"b.jpg","title":"t"}]})j",
    R"j({"member":{"id":42,"loginName":"lvren","email":"a@b.c","qq":"1","shotName":"旅人","mobile":"138"}})j",
    R"j({"root":{"list":[{"id":9,"content":"好\"看\"","memberName":null,"createDate":"2026-12-01T10:00:00",)j"
    R"j("member":{"id":42,"shotName":null}}],"totalPage":3}})j",
    R"j({"root":{"list":[{"id":"5","text":"断桥残雪","createdAt":"2026","user":{"name":"a"},"pic":"(null)"}],)j"
    R"j("totalPage":2}})j",
    R"j({"listMessage":[{"title":"新","content":"c","createDate":"2012-03-05T14:30:00.0"}],"returnDate":"x"})j",
    R"j([{"id":1},null,[],{"id":-2147483649,"latitude":1e400,"name":12}])j",
};

const std::vector<std::string> kTokens = {"null",
                                          "[]",
                                          "{}",
                                          "\"\"",
                                          "-1",
                                          "0",
                                          "1e309",
                                          "-9223372036854775809",
                                          "18446744073709551616",
                                          "true",
                                          ",",
                                          ":",
                                          "\"id\":",
                                          "\"list\":",
                                          "\"root\":",
                                          "\"hotspots\":",
                                          "\"member\":",
                                          "\\u0000",
                                          "\\ud800",
                                          "\xff",
                                          "{\"id\":1}",
                                          "[null]",
                                          "\"latitude\":\"x\"",
                                          "0.5e-400"};

// Every mapping the gateway has, on one value.
void mapValue(const json::Value& value) {
  WDRChannel::dictionaryToChannel(value);
  WDRActivity::dictionaryToActivity(value);
  WDRTravelLine::dictionaryToTravelLine(value);
  WDRTravelSpot::dictionaryToTravelSpot(value);
  WDRMember::fromJson(value);
  WDRComment::fromJson(value);
  WDRTravelLineService::dictionaryToHotspot(value);
  WDRTravelSpotService::dictionaryToHotspot(value);
  WDRTravelSpotService::dictionaryToImg(value);
  WDRActivityService::activityHotspotFromJson(value);
  WDRActivityService::unsignedHotspotFromJson(value);
  WDRCommentService::cleanCommentList(value);
}

// The value, its members and elements, two levels down, as the services
// reach into an answer's "root", lists and nested records.
void mapAll(const json::Value& value, int depth) {
  mapValue(value);
  if (depth == 0) return;
  for (const auto& [key, member] : value.members())
    mapAll(member, depth - 1);
  for (const auto& element : value.elements())
    mapAll(element, depth - 1);
}

void mapAnswer(const std::string& text) {
  WDRHotspotService::readHotspotList(text, 261);
  WDRTrendsService::parsePage(text);
  WDRNewsService::parseAnswer(text);
  if (auto document = json::Document::parse(text)) mapAll(document->root(), 2);
}

TEST(RecordMappingFuzzTest, MutatedAnswersNeverThrowOrCrash) {
  testing::FuzzMutator mutator(kSeeds, kTokens);
  const int runs = testing::FuzzMutator::iterations(20000);
  for (const auto& seed : kSeeds)
    ASSERT_NO_THROW(mapAnswer(seed)) << seed;
  int failures = 0;
  for (int i = 0; i < runs && failures < 5; ++i) {
    const std::string input = mutator.next();
    try {
      mapAnswer(input);
    } catch (const std::exception& e) {
      ++failures;
      ADD_FAILURE() << "input " << i << " threw " << e.what() << ":\n" << input;
    }
  }
}

TEST(RecordMappingFuzzTest, ValuesThatAreNotObjectsBecomeNoRecord) {
  for (const char* text : {"null", "[]", "[{\"id\":1}]", "12", "\"text\"", "true", "{}"}) {
    SCOPED_TRACE(text);
    auto document = json::Document::parse(text);
    ASSERT_TRUE(document);
    const auto& value = document->root();
    EXPECT_FALSE(WDRChannel::dictionaryToChannel(value));
    EXPECT_FALSE(WDRActivity::dictionaryToActivity(value));
    EXPECT_FALSE(WDRTravelLine::dictionaryToTravelLine(value));
    EXPECT_FALSE(WDRTravelSpot::dictionaryToTravelSpot(value));
    EXPECT_TRUE(WDRMember::fromJson(value).empty());
    EXPECT_FALSE(WDRComment::fromJson(value));
  }
}

}  // namespace
}  // namespace wandora
