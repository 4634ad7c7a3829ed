#include "app/AppOptions.h"

#include <gtest/gtest.h>

namespace wandora {
namespace {

TEST(AppOptionsTest, EverySwitch) {
  auto o = parseAppOptions({"--home", "/tmp/h", "--offline", "--scale", "1.5", "--config",
                            "Web API=http://127.0.0.1:8600/api/", "--config", "App Id=42", "--screenshot",
                            "s.png"});
  EXPECT_TRUE(o.errors.empty());
  EXPECT_EQ(o.home, "/tmp/h");
  EXPECT_TRUE(o.offline);
  EXPECT_EQ(o.scale, 1.5);
  EXPECT_EQ(o.config.at("Web API"), "http://127.0.0.1:8600/api/");
  EXPECT_EQ(o.config.at("App Id"), "42");
  EXPECT_EQ(o.screenshot, "s.png");

  auto tour =
      parseAppOptions({"--tour", "gallery", "--screenshots", "/tmp/shots", "--location-track", "walk.gpx"});
  EXPECT_TRUE(tour.errors.empty());
  EXPECT_EQ(tour.tour, "gallery");
  EXPECT_EQ(tour.screenshots, "/tmp/shots");
  EXPECT_EQ(tour.locationTrack, "walk.gpx");
  EXPECT_EQ(tour.trackSpeed, 1.0);
  EXPECT_EQ(parseAppOptions({"--location-track", "walk.gpx", "--track-speed", "20"}).trackSpeed, 20.0);
}

TEST(AppOptionsTest, DefaultsAndMistakes) {
  auto o = parseAppOptions({});
  EXPECT_EQ(o.scale, 2.0);
  EXPECT_FALSE(o.offline);
  EXPECT_FALSE(o.screenshot);
  for (const auto& bad :
       std::vector<std::vector<std::string>>{{"--scale", "0"},
                                             {"--scale", "x"},
                                             {"--config", "novalue"},
                                             {"--config", "=v"},
                                             {"--home"},
                                             {"--screenshots", "d"},
                                             {"--tour", "a", "--screenshot", "s.png"},
                                             {"--location-track", "w.gpx", "--track-speed", "0"},
                                             {"--location-track", "w.gpx", "--track-speed", "fast"},
                                             {"--track-speed", "2"},
                                             {"--what"}}) {
    EXPECT_FALSE(parseAppOptions(bad).errors.empty()) << bad[0];
  }
}

}  // namespace
}  // namespace wandora
