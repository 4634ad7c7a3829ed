/*
 * Runs the location features against a real guide server over a socket. The features are shifting
 * coordinates between the Earth and Mars systems, geocoding a name or a position, route
 * directions, and the position session's stored values; one test covers the case where nothing
 * listens. The server process starts once in SetUpTestSuite and is deleted in TearDownTestSuite.
 * Each test's SetUp points the "Web API" and map-provider overrides of its own TestContext at that
 * server, and a test may override them again, as the last test does with port 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geo/GeoHttp.h"
#include "geo/WDRCoordinateConversion.h"
#include "geo/WDRLocationFunctions.h"
#include "geo/WDRNavRoute.h"
#include "geo/WDRPositionSession.h"
#include "integration/GuideServerProcess.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

// The reference guide server (geo module and map provider) over a real
// socket, through the gateway. One server for the whole suite.
class GeoServerSocketTest : public ::testing::Test {
 protected:
  // The hooks are static, so the single server lives in a static raw pointer; starting it once
  // avoids a process launch per test.
  static void SetUpTestSuite() { server_ = new testing::GuideServerProcess(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    // The overrides belong to this test's context and end with it, so they have to be set again in
    // every SetUp.
    context.context().configOverrides["Web API"] = server_->api();
    context.context().configOverrides[GeoHttp::kMapProviderKey] = server_->base();
  }

  static testing::GuideServerProcess* server_;
  platform::testing::TestContext context;
};

testing::GuideServerProcess* GeoServerSocketTest::server_ = nullptr;

// Sets only the two angles; all other fields keep their defaults.
platform::Location at(double latitude, double longitude) {
  platform::Location location;
  location.latitude = latitude;
  location.longitude = longitude;
  return location;
}

TEST_F(GeoServerSocketTest, EarthToMarsToEarthComesBackWithinAMetre) {
  for (const auto& world : {at(30.252594133, 120.135965156), at(39.9163, 116.3972), at(22.5431, 114.0579)}) {
    const auto mars = WDRCoordinateConversion::fromEarthToMars(world);
    EXPECT_GT(world.distanceFrom(mars), 50.0);  // really shifted
    EXPECT_LT(world.distanceFrom(mars), 1000.0);
    const auto back = WDRCoordinateConversion::fromMarsToEarth(mars);
    // The reverse conversion must land within a metre of the starting point, far closer than the
    // 50 m or more of the forward shift.
    EXPECT_LT(world.distanceFrom(back), 1.0);
  }
  // Outside the national grid nothing moves.
  const auto paris = WDRCoordinateConversion::fromEarthToMars(at(48.8566, 2.3522));
  // Exact equality: outside the grid the coordinates are returned untouched, not shifted and
  // shifted back.
  EXPECT_DOUBLE_EQ(paris.latitude, 48.8566);
  EXPECT_DOUBLE_EQ(paris.longitude, 2.3522);
}

TEST_F(GeoServerSocketTest, GeocodingAPlaceNameAndAPosition) {
  const Coordinate hangzhou = WDRLocationFunctions::getCityLoactionByName("杭州");
  EXPECT_NEAR(hangzhou.latitude, 30.2741, 1e-6);
  EXPECT_NEAR(hangzhou.longitude, 120.1551, 1e-6);
  // The Latin spelling must give the same coordinate as the first name.
  EXPECT_EQ(WDRLocationFunctions::getCityLoactionByName("HangZhou"), hangzhou);
  // Form characters in a name arrive as part of the name and find nothing.
  EXPECT_EQ(WDRLocationFunctions::getCityLoactionByName("xian&address=hangzhou"), (Coordinate{0, 0}));
  EXPECT_EQ(WDRLocationFunctions::getCityLoactionByName("Atlantis"), (Coordinate{0, 0}));

  // West Lake lies in Hangzhou; its locality matches city 261's pinyin.
  const WDRLocation near = WDRLocationFunctions::getCityNameFromlatlng({30.2588, 120.1527});
  // The locality comes back upper-case, while the city list holds lower-case pinyin, so the lookup
  // below must ignore case.
  EXPECT_EQ(near.locality, "HANGZHOU");
  struct City {
    int cityId;
    std::optional<std::string> pinyin;
  };
  std::vector<City> cities = {{101, "beijing"}, {261, "hangzhou"}};
  // Returns an iterator into the list; end() would mean no match.
  const auto found = findCityByLocality(cities, near.locality);
  ASSERT_NE(found, cities.end());
  EXPECT_EQ(found->cityId, 261);
  EXPECT_EQ(WDRLocationFunctions::getCityNameFromlatlng({48.85, 2.35}).locality, "");
}

TEST_F(GeoServerSocketTest, DirectionsFromTheDefaultOriginAndFromAPosition) {
  const Coordinate leifeng{30.2312, 120.1488};
  // With no origin the route starts at the default origin; 2e-5 degrees of latitude is about 2 m.
  const auto route = WDRNavRoute::calculate_routes_from(std::nullopt, leifeng);
  ASSERT_TRUE(route.has_value());
  ASSERT_GE(route->size(), 2u);
  EXPECT_NEAR(route->front().latitude, 30.252594133, 2e-5);
  EXPECT_NEAR(route->front().longitude, 120.135965156, 2e-5);
  EXPECT_NEAR(route->back().latitude, leifeng.latitude, 2e-5);
  EXPECT_NEAR(route->back().longitude, leifeng.longitude, 2e-5);
  // Consecutive points lie under 60 m apart, so the route follows the way rather than giving only
  // its endpoints.
  for (std::size_t i = 1; i < route->size(); ++i)
    EXPECT_LT((*route)[i].distanceFrom((*route)[i - 1]), 60.0);

  // An origin at latitude 0 is replaced by the default one.
  const auto fromZero = WDRNavRoute::calculate_routes_from(at(0, 120.2), leifeng);
  ASSERT_TRUE(fromZero.has_value());
  EXPECT_NEAR(fromZero->front().latitude, 30.252594133, 2e-5);

  const auto fromHere = WDRNavRoute::calculate_routes_from(at(30.2588, 120.1527), leifeng);
  ASSERT_TRUE(fromHere.has_value());
  EXPECT_NEAR(fromHere->front().latitude, 30.2588, 2e-5);
  EXPECT_NEAR(fromHere->front().longitude, 120.1527, 2e-5);
}

TEST_F(GeoServerSocketTest, PositionPipelineFillsTheSessionValues) {
  // A fresh context starts with no stored position.
  EXPECT_FALSE(WDRPositionSession::coordinate().has_value());
  const auto delivered = at(30.2588, 120.1527);
  // The route screen keeps only the shifted position.
  const auto routeShifted = WDRPositionSession::convertAndStore(delivered, false);
  ASSERT_TRUE(WDRPositionSession::coordinate().has_value());
  EXPECT_EQ(WDRPositionSession::coordinate()->latitude, routeShifted.latitude);
  EXPECT_GT(delivered.distanceFrom(routeShifted), 50.0);
  EXPECT_FALSE(WDRPositionSession::noExcursionCoordinate().has_value());
  EXPECT_FALSE(WDRPositionSession::locationCity().has_value());
  // The map tab also keeps the delivered position and the located city.
  WDRPositionSession::convertAndStore(delivered, true);
  EXPECT_EQ(WDRPositionSession::noExcursionCoordinate()->longitude, 120.1527);
  EXPECT_EQ(WDRPositionSession::locationCity(), "HANGZHOU");
}

TEST_F(GeoServerSocketTest, NoServerLeavesPositionsAloneAndGivesNothing) {
  // Nothing listens on port 1, so every call falls back: conversion returns its input, geocoding
  // gives (0,0), reverse geocoding gives an empty locality, and routing gives no value.
  context.context().configOverrides["Web API"] = "http://127.0.0.1:1/api/";
  context.context().configOverrides[GeoHttp::kMapProviderKey] = "http://127.0.0.1:1";
  const auto same = WDRCoordinateConversion::fromEarthToMars(at(30.25, 120.15));
  EXPECT_EQ(same.latitude, 30.25);
  EXPECT_EQ(same.longitude, 120.15);
  EXPECT_EQ(WDRLocationFunctions::getCityLoactionByName("杭州"), (Coordinate{0, 0}));
  EXPECT_EQ(WDRLocationFunctions::getCityNameFromlatlng({30.25, 120.15}).locality, "");
  EXPECT_FALSE(WDRNavRoute::calculate_routes_from(std::nullopt, {30.23, 120.14}).has_value());
}

}  // namespace
}  // namespace wandora
