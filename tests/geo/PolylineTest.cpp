#include <gtest/gtest.h>

#include <random>
#include <string>

#include "geo/Polyline.h"

namespace wandora {
namespace {

double single(double value) {
  return static_cast<double>(static_cast<float>(value));
}

// The format's published example: (38.5, -120.2), (40.7, -120.95), (43.252, -126.453).
constexpr const char* kExample = "_p~iF~ps|U_ulLnnqC_mqNvxq`@";

TEST(PolylineTest, DecodesThePublishedExampleThroughSinglePrecision) {
  const auto points = Polyline::decodePolyLine(kExample);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].latitude, single(3850000 * 1e-5));
  EXPECT_EQ(points[0].longitude, single(-12020000 * 1e-5));
  EXPECT_EQ(points[1].latitude, single(4070000 * 1e-5));
  EXPECT_EQ(points[1].longitude, single(-12095000 * 1e-5));
  EXPECT_EQ(points[2].latitude, single(4325200 * 1e-5));
  EXPECT_EQ(points[2].longitude, single(-12645300 * 1e-5));
  EXPECT_EQ(Polyline::encode({{38.5, -120.2}, {40.7, -120.95}, {43.252, -126.453}}), kExample);
}

TEST(PolylineTest, TruncatedTextEndsAtTheLastCompletePoint) {
  const std::string full = kExample;
  EXPECT_TRUE(Polyline::decodePolyLine("").empty());
  // Every cut of the text decodes without reading past its end, and the
  // points it gives are exactly the complete ones.
  const std::size_t pointEnds[] = {10, 18, 27};  // "_p~iF~ps|U", "_ulLnnqC", "_mqNvxq`@"
  for (std::size_t length = 0; length <= full.size(); ++length) {
    const std::string cut = full.substr(0, length);
    std::size_t complete = 0;
    for (std::size_t end : pointEnds)
      complete += end <= length ? 1 : 0;
    EXPECT_EQ(Polyline::decodePolyLine(cut).size(), complete) << '"' << cut << '"';
  }
  // A final character that still announces a following chunk.
  EXPECT_EQ(Polyline::decodePolyLine(full + "_").size(), 3u);
  EXPECT_TRUE(Polyline::decodePolyLine(std::string(200, '~')).empty());
}

TEST(PolylineTest, OddCharactersAndLongValuesDoNotCrash) {
  // Characters below "?" give negative chunks, which end a value.
  const auto points = Polyline::decodePolyLine(" !\"#\t\n");
  EXPECT_EQ(points.size(), 3u);
  // A run of 12 continuation chunks overflows 32 bits; the extra bits are dropped.
  const auto longValue = Polyline::decodePolyLine(std::string(12, '~') + "??");
  EXPECT_EQ(longValue.size(), 1u);
}

TEST(PolylineTest, RoundTripOfARealisticRoute) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> step(-0.0005, 0.0005);
  std::vector<Coordinate> route{{30.252594, 120.135965}};
  for (int i = 0; i < 500; ++i)
    route.push_back({route.back().latitude + step(random), route.back().longitude + step(random)});
  const auto decoded = Polyline::decodePolyLine(Polyline::encode(route));
  ASSERT_EQ(decoded.size(), route.size());
  for (std::size_t i = 0; i < route.size(); ++i) {
    // 1e-5 rounding plus single precision (about 8e-6 at longitude 120)
    EXPECT_NEAR(decoded[i].latitude, route[i].latitude, 1.5e-5);
    EXPECT_NEAR(decoded[i].longitude, route[i].longitude, 1.5e-5);
  }
}

}  // namespace
}  // namespace wandora
