#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "GeoModule.h"
#include "MapProviderModule.h"
#include "geo/GeoHttp.h"
#include "geo/WDRCoordinateConversion.h"
#include "geo/WDRLocationFunctions.h"
#include "geo/WDRNavRoute.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

// The reference server's geo module and map provider on a loopback port.
class GeoServer {
 public:
  GeoServer() {
    guide_server::registerGeoModule(server_, "/api/");
    guide_server::registerMapProvider(server_, nullptr);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only takes effect once the accept loop runs.
    while (!server_.is_running())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~GeoServer() {
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Sends the geo requests as form posts over a real socket.
std::optional<std::string> formPost(const std::string& url, const std::optional<std::string>& params) {
  const auto afterScheme = url.find("://") + 3;
  const auto pathStart = url.find('/', afterScheme);
  httplib::Client client(url.substr(0, pathStart));
  client.set_read_timeout(10);
  auto result =
      client.Post(url.substr(pathStart).c_str(), params.value_or(""), "application/x-www-form-urlencoded");
  if (!result || result->body.empty()) return std::nullopt;
  return result->body;
}

class GeoServerSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context.context().configOverrides["Web API"] = server.base() + "/api/";
    context.context().configOverrides[GeoHttp::kMapProviderKey] = server.base() + "/";
    GeoHttp::setPostFunction(formPost);
  }

  platform::testing::TestContext context;
  GeoServer server;
};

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
    const auto back = WDRCoordinateConversion::fromMarsToEarth(mars);
    EXPECT_LT(world.distanceFrom(back), 1.0);
  }
}

TEST_F(GeoServerSocketTest, GeocodingAPlaceNameAndAPosition) {
  const Coordinate hangzhou = WDRLocationFunctions::getCityLoactionByName("杭州");
  EXPECT_NEAR(hangzhou.latitude, 30.274085, 1e-6);
  EXPECT_NEAR(hangzhou.longitude, 120.15507, 1e-6);
  EXPECT_EQ(WDRLocationFunctions::getCityLoactionByName("HangZhou"), hangzhou);
  // Names with form characters arrive whole and find nothing.
  EXPECT_EQ(WDRLocationFunctions::getCityLoactionByName("hangzhou&address=suzhou"), (Coordinate{0, 0}));
  EXPECT_EQ(WDRLocationFunctions::getCityLoactionByName("Atlantis"), (Coordinate{0, 0}));

  const WDRLocation near = WDRLocationFunctions::getCityNameFromlatlng({30.2588, 120.1527});
  EXPECT_EQ(near.locality, "HANGZHOU");
  EXPECT_EQ(WDRLocationFunctions::getCityNameFromlatlng({48.85, 2.35}).locality, "");
}

TEST_F(GeoServerSocketTest, DirectionsFromTheDefaultOriginAndFromAPosition) {
  const Coordinate leifeng{30.2312, 120.1488};
  const auto route = WDRNavRoute::calculate_routes_from(std::nullopt, leifeng);
  ASSERT_TRUE(route.has_value());
  ASSERT_GE(route->size(), 2u);
  EXPECT_NEAR(route->front().latitude, 30.252594133, 2e-5);
  EXPECT_NEAR(route->front().longitude, 120.135965156, 2e-5);
  EXPECT_NEAR(route->back().latitude, leifeng.latitude, 2e-5);
  EXPECT_NEAR(route->back().longitude, leifeng.longitude, 2e-5);
  for (std::size_t i = 1; i < route->size(); ++i)
    EXPECT_LT((*route)[i].distanceFrom((*route)[i - 1]), 60.0);

  // An origin at latitude 0 is replaced by the default one.
  const auto fromZero = WDRNavRoute::calculate_routes_from(at(0, 120.2), leifeng);
  ASSERT_TRUE(fromZero.has_value());
  EXPECT_NEAR(fromZero->front().latitude, 30.252594133, 2e-5);

  const auto fromHere = WDRNavRoute::calculate_routes_from(at(30.2588, 120.1527), leifeng);
  ASSERT_TRUE(fromHere.has_value());
  EXPECT_NEAR(fromHere->front().latitude, 30.2588, 2e-5);
}

TEST_F(GeoServerSocketTest, NoServerLeavesPositionsAloneAndGivesNothing) {
  context.context().configOverrides["Web API"] = "http://127.0.0.1:1/api/";
  context.context().configOverrides[GeoHttp::kMapProviderKey] = "http://127.0.0.1:1";
  const auto world = at(30.25, 120.15);
  const auto same = WDRCoordinateConversion::fromEarthToMars(world);
  EXPECT_EQ(same.latitude, 30.25);
  EXPECT_EQ(same.longitude, 120.15);
  EXPECT_EQ(WDRLocationFunctions::getCityLoactionByName("杭州"), (Coordinate{0, 0}));
  EXPECT_EQ(WDRLocationFunctions::getCityNameFromlatlng({30.25, 120.15}).locality, "");
  EXPECT_FALSE(WDRNavRoute::calculate_routes_from(std::nullopt, {30.23, 120.14}).has_value());
}

}  // namespace
}  // namespace wandora
