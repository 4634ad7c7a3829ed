#include "WalkSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wandora::testing {
namespace {

CleanWalk westLake() {
  auto walk = westLakeWalk(WANDORA_SOURCE_RESOURCES "/tracks/west-lake-walk.gpx", WANDORA_DEMO_DIR);
  if (!walk) throw std::runtime_error("the demo walk cannot be read");
  return *walk;
}

int median(std::vector<int> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

TEST(WalkSimulatorTest, CleanWalksPlayEachSightTheyPassOnceInOrder) {
  const FixNoise clean{0, 0, 0};
  {
    const CleanWalk walk = westLake();
    const auto outcome = replayGuide(walk, noisyReplay(walk, clean, 1), GuideRule::Ours);
    // 雷峰塔, 柳浪闻莺, 断桥残雪, as the `walk` tour hears them.
    EXPECT_EQ(outcome.started, (std::vector<std::int32_t>{1003, 1021, 1002}));
    EXPECT_EQ(intendedSights(walk), outcome.started);
  }
  {
    const CleanWalk walk = oldTownWalk();
    ASSERT_EQ(intendedSights(walk).size(), 40u);
    const auto outcome = replayGuide(walk, noisyReplay(walk, clean, 1), GuideRule::Ours);
    EXPECT_EQ(outcome.intendedPlayed, 40);
    EXPECT_EQ(outcome.wrong, 0);
    EXPECT_EQ(outcome.repeats, 0);
  }
}

TEST(WalkSimulatorTest, ReplaysAreTheSameForTheSameSeed) {
  const CleanWalk walk = oldTownWalk();
  const auto a = noisyReplay(walk, FixNoise{}, 7), b = noisyReplay(walk, FixNoise{}, 7),
             c = noisyReplay(walk, FixNoise{}, 8);
  ASSERT_EQ(a.size(), walk.positions.size());
  auto same = [](const std::vector<ReplayedFix>& x, const std::vector<ReplayedFix>& y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const ReplayedFix& p, const ReplayedFix& q) {
      return p.fix.latitude == q.fix.latitude && p.fix.longitude == q.fix.longitude && p.kind == q.kind;
    });
  };
  EXPECT_TRUE(same(a, b));
  EXPECT_FALSE(same(a, c));
  const auto outliers =
      std::count_if(a.begin(), a.end(), [](const ReplayedFix& f) { return f.kind != ReplayedFix::Ordinary; });
  EXPECT_GT(outliers, 0);
  EXPECT_LT(outliers, static_cast<long>(a.size() / 10));
}

// The targets of the walk benchmark (bench/guide, 100 replays each), on
// fewer replays: at sigma 10 m with 3% outliers our rule plays every sight
// passed, starts nothing from an outlier that states its accuracy honestly,
// repeats nothing and starts within a fix of entering; the plain rule, fed
// the same fixes, repeats and plays wrong sights.
TEST(WalkSimulatorTest, OnNoisyWalksOurRuleMeetsTheTargetsWhereThePlainRuleFails) {
  for (const CleanWalk& walk : {westLake(), oldTownWalk()}) {
    SCOPED_TRACE(walk.name);
    int plainFaults = 0;
    std::vector<int> delays;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      const auto fixes = noisyReplay(walk, FixNoise{10, 0.03, 0.25}, seed);
      const auto ours = replayGuide(walk, fixes, GuideRule::Ours);
      EXPECT_EQ(ours.intendedPlayed, ours.intended) << "seed " << seed;
      EXPECT_EQ(ours.wrongFromHonestOutliers, 0) << "seed " << seed;
      EXPECT_EQ(ours.repeats, 0) << "seed " << seed;
      delays.insert(delays.end(), ours.delays.begin(), ours.delays.end());
      const auto plain = replayGuide(walk, fixes, GuideRule::Plain);
      plainFaults += plain.repeats + plain.wrong;
    }
    EXPECT_LE(median(delays), 1);
    EXPECT_GT(plainFaults, 0);
  }
}

}  // namespace
}  // namespace wandora::testing
