/*
 * Checks how service answers are read. For coordinate conversion, it covers
 * WDRCoordinateConversion::readAnswer and the request parameters. For geocoding, it covers
 * WDRLocationFunctions::readPosition and readLocation. It also checks findCityByLocality over
 * plain and shared city lists. Each malformed answer is expected to fall back rather than fail: to
 * the input position, to (0, 0) or to empty names.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "geo/WDRCoordinateConversion.h"
#include "geo/WDRLocationFunctions.h"

namespace wandora {
namespace {

// The timestamp 42 lets the tests see that readAnswer keeps the input's timestamp whatever
// coordinates it returns.
platform::Location at(double latitude, double longitude) {
  platform::Location location;
  location.latitude = latitude;
  location.longitude = longitude;
  location.timestamp = 42;
  return location;
}

TEST(WDRAnswerReadingTest, ConversionAnswers) {
  const platform::Location input = at(30.25, 120.15);
  struct Case {
    const char* answer;
    double latitude;
    double longitude;
  };
  // Only the first two answers replace the coordinates, with both fields given as numbers or as
  // numeric text. A missing, null, array, partly filled or unreadable geoLatLng, an HTML page and
  // empty text all return the input pair.
  const Case cases[] = {
      {R"({"geoLatLng":{"latitude":30.2477,"longitude":120.1546}})", 30.2477, 120.1546},
      {R"({"geoLatLng":{"latitude":"30.2477","longitude":"120.1546"}})", 30.2477, 120.1546},  // numeric texts
      {R"({"other":1})", 30.25, 120.15},
      {R"({"geoLatLng":{}})", 30.25, 120.15},
      {R"({"geoLatLng":null})", 30.25, 120.15},
      {R"({"geoLatLng":[1,2]})", 30.25, 120.15},
      {R"({"geoLatLng":{"latitude":30.2477}})", 30.25, 120.15},
      {R"({"geoLatLng":{"latitude":"x","longitude":"y"}})", 30.25, 120.15},
      {"<html>500</html>", 30.25, 120.15},
      {"", 30.25, 120.15},
  };
  for (const auto& c : cases) {
    const auto result = WDRCoordinateConversion::readAnswer(c.answer, input);
    EXPECT_DOUBLE_EQ(result.latitude, c.latitude) << c.answer;
    EXPECT_DOUBLE_EQ(result.longitude, c.longitude) << c.answer;
    EXPECT_EQ(result.timestamp, 42) << c.answer;
  }
}

TEST(WDRAnswerReadingTest, ConversionSendsThePositionUnrounded) {
  // Values are written to ten significant digits with no trailing zeros, so 30.252594133 becomes
  // 30.25259413, while 30 and -0.5 stay short.
  EXPECT_EQ(WDRCoordinateConversion::parameters(at(30.252594133, 120.135965156)),
            "latitude=30.25259413&longitude=120.1359652");
  EXPECT_EQ(WDRCoordinateConversion::parameters(at(30, -0.5)), "latitude=30&longitude=-0.5");
}

TEST(WDRAnswerReadingTest, ForwardGeocodingReadsTheFirstResult) {
  const auto position = WDRLocationFunctions::readPosition(
      R"({"results":[{"geometry":{"location":{"lat":30.274085,"lng":120.15507}}},
                     {"geometry":{"location":{"lat":1,"lng":2}}}],"status":"OK"})");
  // Only the first result counts, so the second result's (1, 2) is ignored.
  EXPECT_EQ(position, (Coordinate{30.274085, 120.15507}));
  for (const char* answer : {R"({"results":[]})", R"({"status":"ZERO_RESULTS"})", R"({"results":null})",
                             R"({"results":[{"geometry":{}}]})", "not json", ""}) {
    // Every unusable answer gives (0, 0) rather than an error.
    EXPECT_EQ(WDRLocationFunctions::readPosition(answer), (Coordinate{0, 0})) << answer;
  }
}

TEST(WDRAnswerReadingTest, ReverseGeocodingTakesLocalityByFirstType) {
  // A component counts by its first type only. Zhejiang lists locality second and is passed over,
  // and the last component, which has no long_name, leaves HANGZHOU in place. Names come back
  // upper-cased.
  const auto location = WDRLocationFunctions::readLocation(R"({"results":[{"address_components":[
      {"long_name":"West Lake","types":["sublocality","political"]},
      {"long_name":"Hangzhou","types":["locality","political"]},
      {"long_name":"Zhejiang","types":["administrative_area_level_1","locality"]},
      {"long_name":"Nowhere","types":[]},
      {"types":["locality"]}]}]})");
  EXPECT_EQ(location.locality, "HANGZHOU");
  EXPECT_EQ(location.sublocality, "WEST LAKE");
  EXPECT_EQ(location.country, "");
  // Zhejiang's first type is administrative_area_level_1, yet the administrative field stays
  // empty.
  EXPECT_EQ(location.administrative, "");
  for (const char* answer : {R"({"results":[]})", R"({})", "<html>", R"({"results":[{}]})"}) {
    const auto empty = WDRLocationFunctions::readLocation(answer);
    EXPECT_EQ(empty.locality, "") << answer;
    EXPECT_EQ(empty.sublocality, "") << answer;
  }
}

// A minimal city shape with an optional pinyin, showing that findCityByLocality works on any type
// with these two fields.
struct CityLike {
  int cityId;
  std::optional<std::string> pinyin;
};

TEST(WDRAnswerReadingTest, CityRecognisedByPinyinInAnyCase) {
  std::vector<CityLike> cities = {{1, std::nullopt}, {2, "suzhou"}, {261, "hangzhou"}, {9, "HangZhou"}};
  auto found = findCityByLocality(cities, "HANGZHOU");
  ASSERT_NE(found, cities.end());
  EXPECT_EQ(found->cityId, 261);  // the first match wins
  EXPECT_EQ(findCityByLocality(cities, ""), cities.end());
  // The query is compared as given against the upper-cased pinyin, so only an upper-case locality
  // can match.
  EXPECT_EQ(findCityByLocality(cities, "hangzhou"), cities.end());  // the name is already upper case
  EXPECT_EQ(findCityByLocality(cities, "BEIJING"), cities.end());
  // The null first entry in a shared list is skipped, and the second record is found.
  std::vector<std::shared_ptr<CityLike>> shared = {nullptr,
                                                   std::make_shared<CityLike>(CityLike{9, "HangZhou"})};
  auto sharedFound = findCityByLocality(shared, "HANGZHOU");
  ASSERT_NE(sharedFound, shared.end());
  EXPECT_EQ((*sharedFound)->cityId, 9);
  EXPECT_EQ(lowerCased("HANGZHOU"), "hangzhou");
}

}  // namespace
}  // namespace wandora
