#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "screens/map/HotspotTypeDefaults.h"
#include "screens/map/WDRAudioGuide.h"

namespace wandora {
namespace {

constexpr double kDegreesPerMetre = 1.0 / 111195.0;  // of latitude
constexpr double kLat = 30.25, kLon = 120.15;
const AudioGuideRadii kWalking = WDRAudioGuide::radiiForTravelMode(std::string("步行"));
const AudioGuideMotion kWalkingMotion = WDRAudioGuide::motionForTravelMode(std::string("步行"));
const AudioGuideRadii kDriving = WDRAudioGuide::radiiForTravelMode(std::nullopt);
const AudioGuideMotion kDrivingMotion = WDRAudioGuide::motionForTravelMode(std::nullopt);

WDRHotspot sight(std::int32_t id, double metresNorth, bool audio = true) {
  WDRHotspot h;
  h.hotspotId = id;
  h.latitude = kLat + metresNorth * kDegreesPerMetre;
  h.longitude = kLon;
  if (audio) h.audioPath = "/audio/" + std::to_string(id) + ".mp3";
  return h;
}

// An exact fix `metresNorth` of the reference point, taken at `time`.
platform::Location fixAt(double metresNorth, double time, double accuracy = 5) {
  platform::Location fix;
  fix.latitude = kLat + metresNorth * kDegreesPerMetre;
  fix.longitude = kLon;
  fix.horizontalAccuracy = accuracy;
  fix.timestamp = time;
  return fix;
}

// The identifier the guide starts, 0 for none.
std::int32_t started(const std::vector<WDRHotspot>& candidates, const AudioGuideStep& step) {
  return step.play ? candidates[*step.play].hotspotId : 0;
}

TEST(WDRAudioGuideTest, WithExactFixesAndNoHistoryItChoosesAsThePlainRule) {
  std::vector<WDRHotspot> candidates = {sight(1, 0), sight(2, 150), sight(3, -15, false), sight(4, 60),
                                        sight(5, -60)};
  for (const auto& [radii, motion] :
       {std::pair{kWalking, kWalkingMotion}, std::pair{kDriving, kDrivingMotion}})
    for (double at : {-2000.0, -400.0, -99.0, -45.0, -12.0, 0.0, 30.0, 75.0, 90.0, 97.0, 140.0, 700.0})
      for (std::int32_t last : {0, 1, 2, 4})
        for (bool playing : {false, true}) {
          auto plain = candidates;
          const AudioGuideStep expected =
              WDRAudioGuide::step(plain, {kLat + at * kDegreesPerMetre, kLon}, radii, playing, last);
          WDRAudioGuide guide;
          auto ours = candidates;
          const AudioGuideStep got = guide.update(ours, fixAt(at, 100), 100, radii, motion, playing, last);
          EXPECT_EQ(got.play, expected.play) << at << " m, last " << last;
          EXPECT_EQ(got.preDownload, expected.preDownload) << at << " m";
          for (std::size_t i = 0; i < ours.size(); ++i)
            EXPECT_DOUBLE_EQ(ours[i].distance, plain[i].distance);
        }
}

TEST(WDRAudioGuideTest, BadInputIsUsedIgnoredOrDefaultedNeverPlayedWrongly) {
  constexpr double kNow = 1000;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  enum Outcome { Plays, FetchesOnly, Nothing };
  const struct {
    const char* name;
    void (*spoil)(platform::Location&);
    Outcome outcome;
  } cases[] = {
      {"exact", [](platform::Location&) {}, Plays},
      {"negative accuracy: invalid fix", [](platform::Location& f) { f.horizontalAccuracy = -1; }, Nothing},
      {"NaN accuracy", [](platform::Location& f) { f.horizontalAccuracy = kNaN; }, Nothing},
      {"infinite accuracy",
       [](platform::Location& f) { f.horizontalAccuracy = std::numeric_limits<double>::infinity(); },
       Nothing},
      {"zero accuracy: unstated, 10 m assumed", [](platform::Location& f) { f.horizontalAccuracy = 0; },
       Plays},
      {"accuracy above the play radius", [](platform::Location& f) { f.horizontalAccuracy = 45; },
       FetchesOnly},
      {"accuracy above the pre-download radius", [](platform::Location& f) { f.horizontalAccuracy = 1400; },
       Nothing},
      {"from the future: time of arrival", [](platform::Location& f) { f.timestamp = kNow + 3600; }, Plays},
      {"from far in the past", [](platform::Location& f) { f.timestamp = kNow - 3600; }, Nothing},
      {"a minute old: still fresh enough", [](platform::Location& f) { f.timestamp = kNow - 50; }, Plays},
      {"no time: time of arrival", [](platform::Location& f) { f.timestamp = 0; }, Plays},
      {"NaN time", [](platform::Location& f) { f.timestamp = kNaN; }, Plays},
      {"course -1: no direction", [](platform::Location& f) { f.course = -1; }, Plays},
      {"course NaN", [](platform::Location& f) { f.course = kNaN; }, Plays},
      {"course 400", [](platform::Location& f) { f.course = 400; }, Plays},
      {"NaN latitude", [](platform::Location& f) { f.latitude = kNaN; }, Nothing},
      {"position 0,0", [](platform::Location& f) { f.latitude = f.longitude = 0; }, Nothing},
      {"latitude 91", [](platform::Location& f) { f.latitude = 91; }, Nothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<WDRHotspot> candidates = {sight(1, 0), sight(2, 400)};
    WDRAudioGuide guide;
    platform::Location fix = fixAt(10, kNow);
    c.spoil(fix);
    const AudioGuideStep step = guide.update(candidates, fix, kNow, kWalking, kWalkingMotion, false, 0);
    EXPECT_EQ(started(candidates, step), c.outcome == Plays ? 1 : 0);
    EXPECT_EQ(step.preDownload,
              c.outcome == Nothing ? std::vector<std::size_t>{} : std::vector<std::size_t>{0});
  }
}

TEST(WDRAudioGuideTest, AnImpossibleJumpWaitsForTheNextFix) {
  std::vector<WDRHotspot> candidates = {sight(1, 0)};
  {
    // 300 m in one second on foot, then back: an outlier, never played.
    WDRAudioGuide guide;
    EXPECT_EQ(
        started(candidates, guide.update(candidates, fixAt(-300, 1), 1, kWalking, kWalkingMotion, false, 0)),
        0);
    EXPECT_EQ(
        started(candidates, guide.update(candidates, fixAt(5, 2), 2, kWalking, kWalkingMotion, false, 0)), 0);
    EXPECT_EQ(
        started(candidates, guide.update(candidates, fixAt(-298, 3), 3, kWalking, kWalkingMotion, false, 0)),
        0);
  }
  {
    // The next fix is out of reach of the last good one too: he did move.
    WDRAudioGuide guide;
    EXPECT_EQ(
        started(candidates, guide.update(candidates, fixAt(-300, 1), 1, kWalking, kWalkingMotion, false, 0)),
        0);
    EXPECT_EQ(
        started(candidates, guide.update(candidates, fixAt(5, 2), 2, kWalking, kWalkingMotion, false, 0)), 0);
    EXPECT_EQ(
        started(candidates, guide.update(candidates, fixAt(3, 3), 3, kWalking, kWalkingMotion, false, 0)), 1);
  }
  {
    // The same step in a car over ten seconds is a drive, not a jump.
    WDRAudioGuide guide;
    guide.update(candidates, fixAt(-300, 1), 1, kDriving, kDrivingMotion, false, 0);
    EXPECT_EQ(
        started(candidates, guide.update(candidates, fixAt(5, 11), 11, kDriving, kDrivingMotion, false, 0)),
        1);
  }
}

TEST(WDRAudioGuideTest, ZonesAreLeftOnlyBeyondTheMarginAndNothingHeardStartsAgain) {
  // Walking (play radius 30 m, margin 15 m): A at 0, B 40 m north, C 100 m
  // north; a fix every 5 s.
  std::vector<WDRHotspot> candidates = {sight(1, 0), sight(2, 40), sight(3, 100)};
  WDRAudioGuide guide;
  double t = 0;
  auto at = [&](double metres, bool playing, std::int32_t last) {
    t += 5;
    return started(candidates,
                   guide.update(candidates, fixAt(metres, t), t, kWalking, kWalkingMotion, playing, last));
  };
  EXPECT_EQ(at(12, false, 0), 1);
  // While A plays he enters B's zone (20 m) ...
  EXPECT_EQ(at(20, true, 1), 0);
  guide.heard(1);
  // ... and when A is over he stands 35 m from B: outside the radius, but he
  // has not left the zone, so B starts (the plain rule would wait).
  EXPECT_EQ(at(5, false, 1), 2);
  auto plain = candidates;
  EXPECT_FALSE(WDRAudioGuide::step(plain, {kLat + 5 * kDegreesPerMetre, kLon}, kWalking, false, 1).play);
  guide.heard(2);
  // Jitter across the edges while he lingers: nothing heard starts again,
  // where the plain rule would alternate A and B.
  for (double metres : {28.0, 31.0, 9.0, 29.0, 14.0, 26.0}) {
    EXPECT_EQ(at(metres, false, 2), 0) << metres;
  }
  plain = candidates;
  EXPECT_TRUE(WDRAudioGuide::step(plain, {kLat + 14 * kDegreesPerMetre, kLon}, kWalking, false, 2).play);
  // C is entered only inside its radius: at 35 m from it nothing starts; at
  // 25 m it does.
  EXPECT_EQ(at(65, false, 2), 0);
  EXPECT_EQ(at(75, false, 2), 3);
  // A new visit of the city starts afresh.
  guide.newVisit();
  EXPECT_EQ(at(40, false, 0), 2);
}

TEST(WDRAudioGuideTest, TheZoneAheadWinsOverTheOneBehindAtEqualDistance) {
  // Two sights 20 m north and 20 m south; only the course differs.
  std::vector<WDRHotspot> candidates = {sight(1, -20), sight(2, 20)};
  const struct {
    double course, speed;
    std::int32_t expected;
  } cases[] = {
      {0, 1.4, 2},    // walking north
      {180, 1.4, 1},  // walking south
      {90, 1.4, 1},   // neither ahead: the first, as the plain rule
      {-1, -1, 1},    // no course
      {0, 0.1, 1},    // standing: a course is noise
      {10, -1, 2},    // course without speed
  };
  for (const auto& c : cases) {
    WDRAudioGuide guide;
    auto fix = fixAt(0, 10);
    fix.course = c.course;
    fix.speed = c.speed;
    EXPECT_EQ(started(candidates, guide.update(candidates, fix, 10, kWalking, kWalkingMotion, false, 0)),
              c.expected)
        << "course " << c.course;
  }
  // Ahead or not, a clearly closer sight wins.
  std::vector<WDRHotspot> uneven = {sight(1, -10), sight(2, 25)};
  WDRAudioGuide guide;
  auto fix = fixAt(0, 10);
  fix.course = 0;
  fix.speed = 1.4;
  EXPECT_EQ(started(uneven, guide.update(uneven, fix, 10, kWalking, kWalkingMotion, false, 0)), 1);
}

TEST(WDRAudioGuideTest, MotionFollowsTheTravelMode) {
  EXPECT_EQ(WDRAudioGuide::motionForTravelMode(std::string("步行")), (AudioGuideMotion{8, 15}));
  EXPECT_EQ(WDRAudioGuide::motionForTravelMode(std::string("行车")), (AudioGuideMotion{60, 50}));
  EXPECT_EQ(WDRAudioGuide::motionForTravelMode(std::nullopt), (AudioGuideMotion{60, 50}));
}

TEST(WDRAudioGuideTest, RadiiFollowTheTravelMode) {
  EXPECT_EQ(WDRAudioGuide::radiiForTravelMode(std::string("步行")), (AudioGuideRadii{100, 30}));
  EXPECT_EQ(WDRAudioGuide::radiiForTravelMode(std::string("行车")), (AudioGuideRadii{500, 100}));
  EXPECT_EQ(WDRAudioGuide::radiiForTravelMode(std::nullopt), (AudioGuideRadii{500, 100}));
}

TEST(HotspotTypeDefaultsTest, ButtonsByHourOfDay) {
  // hotel, food, fun, shopping, note
  struct Case {
    int hour;
    std::vector<bool> selected;
  };
  const Case cases[] = {
      {0, {true, false, false, true, true}},   {7, {true, false, false, true, true}},
      {8, {false, false, false, true, true}},  {9, {false, false, false, true, true}},
      {11, {false, true, false, true, true}},  {12, {false, true, false, true, true}},
      {13, {false, false, false, true, true}}, {16, {false, false, false, true, true}},
      {17, {false, true, false, true, true}},  {19, {false, true, false, true, true}},
      {20, {false, false, true, true, true}},  {23, {false, false, true, true, true}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(defaultTypeSelectionForHour(c.hour), c.selected) << "hour " << c.hour;
}

}  // namespace
}  // namespace wandora
