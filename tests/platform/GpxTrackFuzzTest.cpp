// The GPX reader fed with mutated tracks in a fixed-seed loop: no input may
// throw or crash, and every point it gives is a finite position on the globe.
#include <gtest/gtest.h>

#include <cmath>
#include <exception>

#include "platform/GpxTrack.h"
#include "testing/FuzzMutator.h"

namespace {

const std::vector<std::string> kSeeds = {
    R"(<?xml version="1.0"?><gpx version="1.1"><trk><trkseg><trkpt lat="30.2596" lon="120.1532"><ele>12</ele>)"
    R"(</trkpt><trkpt lat="30.26" lon="120.16"/></trkseg></trk></gpx>)",
    R"(<gpx><rte><rtept lat="-33.9" lon="18.4"/><rtept lat="90" lon="-180"/></rte><wpt lat="0" lon="0"/></gpx>)",
    R"(<gpx xmlns="http://www.topografix.com/GPX/1/1"><wpt lat="1e2" lon="x"/><trk><trkseg><trkpt lat=" 5")"
    R"( lon="5 "/></trkseg></trk></gpx>)",
};

const std::vector<std::string> kTokens = {
    "<trkpt lat=\"", "\" lon=\"",     "\"/>",
    "</trkpt>",      "<trk><trkseg>", "</trkseg></trk>",
    "<gpx>",         "</gpx>",        "<ele>",
    "</ele>",        "NaN",           "inf",
    "-inf",          "1e999",         "-0",
    "0x1p3",         "<![CDATA[",     "]]>",
    "&amp;",         "&#0;",          "<!DOCTYPE gpx [<!ENTITY e \"x\">]>",
    "&e;",           "<?pi?>",        "<!--",
    "-->",           "\xef\xbb\xbf"};

bool onTheGlobe(const platform::Location& point) {
  return std::isfinite(point.latitude) && std::isfinite(point.longitude) && std::abs(point.latitude) <= 90 &&
         std::abs(point.longitude) <= 180;
}

TEST(GpxTrackFuzzTest, MutatedTracksNeverThrowAndGiveOnlyPositionsOnTheGlobe) {
  wandora::testing::FuzzMutator mutator(kSeeds, kTokens);
  const int runs = wandora::testing::FuzzMutator::iterations(50000);
  int failures = 0;
  for (int i = 0; i < runs && failures < 5; ++i) {
    const std::string input = mutator.next();
    try {
      if (auto points = platform::readGpxTrack(input)) {
        for (const auto& point : *points) {
          if (!onTheGlobe(point)) {
            ++failures;
            ADD_FAILURE() << "input " << i << " gave " << point.latitude << "," << point.longitude << ":\n"
                          << input;
            break;
          }
        }
      }
    } catch (const std::exception& e) {
      ++failures;
      ADD_FAILURE() << "input " << i << " threw " << e.what() << ":\n" << input;
    }
  }
}

}  // namespace
