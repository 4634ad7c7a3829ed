/*
 * Checks that parseAppOptions turns command-line words into fields of its result, fills in
 * defaults, and collects mistakes in its errors list instead of stopping. It also checks that
 * appHelp names every option and that appVersion starts with the program's name. Each test builds
 * its own results from word lists, so no state passes between tests.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

namespace wandora {
namespace {

TEST(AppOptionsTest, EverySwitch) {
  // --config takes NAME=VALUE, may be repeated, and each pair becomes one key of config; the name
  // may contain a space.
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
  // Without --track-speed, a track plays at its own timestamps, so the speed is 1.0.
  EXPECT_EQ(tour.trackSpeed, 1.0);
  EXPECT_EQ(parseAppOptions({"--location-track", "walk.gpx", "--track-speed", "20"}).trackSpeed, 20.0);
}

TEST(AppOptionsTest, DefaultsAndMistakes) {
  auto o = parseAppOptions({});
  EXPECT_EQ(o.scale, 2.0);
  EXPECT_FALSE(o.offline);
  // With no --screenshot given, screenshot converts to false.
  EXPECT_FALSE(o.screenshot);
  // The cases are a zero or non-numeric scale, a config with no '=' or an empty name, an option
  // missing its value, --screenshots without --tour, --tour together with --screenshot, a zero or
  // non-numeric track speed, --track-speed without a track, and an unknown option.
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
    // bad[0] tells the failing case apart in the output.
    EXPECT_FALSE(parseAppOptions(bad).errors.empty()) << bad[0];
  }
}

// The first mistake (the one the program reports) names the argument as it
// was typed.
TEST(AppOptionsTest, MistakesNameTheArgument) {
  // Each case pairs arguments with text the first error must contain: "-home" with one dash is
  // unknown, and so is a stray word after a flag that takes no value.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--what"}, "unknown argument --what"},
      {{"-home", "/tmp/h"}, "unknown argument -home"},
      {{"--offline", "stray"}, "unknown argument stray"},
      {{"--screenshot"}, "--screenshot"},
      {{"--offline=yes"}, "--offline"},
  };
  for (const auto& [args, message] : cases) {
    auto o = parseAppOptions(args);
    ASSERT_FALSE(o.errors.empty()) << args[0];
    // Only front() is checked, because the first mistake is the one reported.
    EXPECT_NE(o.errors.front().find(message), std::string::npos) << o.errors.front();
  }
}

TEST(AppOptionsTest, HelpAndVersion) {
  EXPECT_TRUE(parseAppOptions({"--help"}).help);
  EXPECT_TRUE(parseAppOptions({"-h"}).help);
  EXPECT_TRUE(parseAppOptions({"--version"}).version);
  auto plain = parseAppOptions({"--offline"});
  // Other flags set neither help nor version.
  EXPECT_FALSE(plain.help || plain.version);

  const auto help = appHelp();
  // rfind with position 0 matches only at the start, so this checks that the help begins with
  // "usage: wandora ".
  EXPECT_EQ(help.rfind("usage: wandora ", 0), 0u) << help;
  for (const char* option : {"--home", "--offline", "--scale", "--config", "--screenshot", "--tour",
                             "--screenshots", "--location-track", "--track-speed", "--help", "--version"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  EXPECT_EQ(appVersion().rfind("wandora ", 0), 0u);
}

}  // namespace
}  // namespace wandora
