/*
 * Checks groupMarkers and PointIndex. groupMarkers gathers points lying within a reach of each
 * group's first point, and gives each group its mean position and its bounding box. PointIndex
 * answers rectangle queries, and its results are compared with a brute-force scan over the same
 * points. Points with a NaN or infinite coordinate are expected to end up in no group and in no
 * query result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "geo/MarkerGroups.h"
#include "geo/PointIndex.h"

namespace wandora {
namespace {

// Reduces each group to its member indices, so a whole grouping compares in one EXPECT_EQ.
std::vector<std::vector<std::size_t>> membersOf(const std::vector<MarkerGroup>& groups) {
  std::vector<std::vector<std::size_t>> out;
  for (const auto& g : groups)
    out.push_back(g.members);
  return out;
}

TEST(MarkerGroupsTest, PointsWithinReachOfAGroupsFirstPointJoinIt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Reach 10: 0, 1 and 3 lie within it of point 0; 2 is 10 away (not within);
  // 4 is on its own; 5 and 6 are no places at all.
  const std::vector<GroupPoint> points = {{100, 100},
                                          {105, 108},
                                          {110, 100},
                                          {91, 95},
                                          {300, 300},
                                          {nan, 100},
                                          {100, std::numeric_limits<double>::infinity()}};
  // Point 1 (dx 5, dy 8) and point 3 (dx 9, dy 5) join point 0. Point 2 is exactly 10 away in x,
  // so the reach is exclusive and point 2 opens its own group.
  const auto groups = groupMarkers(points, 10);
  EXPECT_EQ(membersOf(groups), (std::vector<std::vector<std::size_t>>{{0, 1, 3}, {2}, {4}}));
  // A group's position is the plain mean of its members: x is (100 + 105 + 91) / 3, about 98.67.
  EXPECT_DOUBLE_EQ(groups[0].at.x, (100 + 105 + 91) / 3.0);
  EXPECT_DOUBLE_EQ(groups[0].at.y, (100 + 108 + 95) / 3.0);
  EXPECT_EQ(groups[0].min.x, 91);
  EXPECT_EQ(groups[0].max.y, 108);
  EXPECT_FALSE(groups[0].samePlace());
  EXPECT_TRUE(groups[1].single());

  // Three identical points form one group whose box has no extent, and samePlace reports true for
  // it.
  const auto same = groupMarkers({{5, 5}, {5, 5}, {5, 5}}, 1);
  ASSERT_EQ(same.size(), 1u);
  EXPECT_TRUE(same[0].samePlace());

  EXPECT_TRUE(groupMarkers({}, 10).empty());
  // A reach of 0 gives no groups at all, not one group per point.
  EXPECT_TRUE(groupMarkers(points, 0).empty()) << "no reach, no grouping";
}

TEST(MarkerGroupsTest, EveryPlaceablePointIsInExactlyOneGroupWithinReachOfItsFirst) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(0.0, 0.01);
  std::vector<GroupPoint> points(5000);
  for (auto& p : points)
    p = {coordinate(random), coordinate(random)};
  // With 5000 points in a 0.01 square, a reach of 0.0004 is dense enough that groups average more
  // than four members.
  const double reach = 0.0004;
  const auto groups = groupMarkers(points, reach);
  std::vector<int> times(points.size(), 0);
  for (const auto& g : groups) {
    const GroupPoint first = points[g.members.front()];
    for (std::size_t i : g.members) {
      ++times[i];
      // The bound is checked per axis, so a group covers a square around its first point rather
      // than a circle.
      EXPECT_LT(std::abs(points[i].x - first.x), reach);
      EXPECT_LT(std::abs(points[i].y - first.y), reach);
    }
  }
  // Each point is counted exactly once: all are finite, so none is dropped, and none sits in two
  // groups.
  for (int t : times)
    ASSERT_EQ(t, 1);
  EXPECT_LT(groups.size(), points.size() / 4) << "a dense city makes far fewer groups than markers";
}

TEST(PointIndexTest, FindsExactlyThePointsInsideARectangle) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> coordinate(0.80, 0.82);
  std::vector<GroupPoint> points(20000);
  for (auto& p : points)
    p = {coordinate(random), coordinate(random)};
  // The NaN point fails every comparison in the brute-force scan, so the index must not report it
  // either.
  points.push_back({std::numeric_limits<double>::quiet_NaN(), 0.81});
  const PointIndex index(points);
  struct Case {
    GroupPoint min, max;
  };
  const Case cases[] = {
      {{0.805, 0.806}, {0.8052, 0.8065}},  // a street's width
      {{0.80, 0.80}, {0.82, 0.82}},        // the whole city
      {{0.0, 0.0}, {1.0, 1.0}},            // the whole world (one pass)
      {{0.9, 0.9}, {0.95, 0.95}},          // nothing there
      {{0.81, 0.81}, {0.80, 0.80}},        // an empty rectangle
  };
  for (const auto& c : cases) {
    std::set<std::size_t> expected, found;
    for (std::size_t i = 0; i < points.size(); ++i)
      if (points[i].x >= c.min.x && points[i].x <= c.max.x && points[i].y >= c.min.y &&
          points[i].y <= c.max.y)
        expected.insert(i);
    // Each index may be reported only once; a second insert of the same index fails the test.
    index.forEachIn(c.min, c.max,
                    [&](std::size_t i) { EXPECT_TRUE(found.insert(i).second) << "found twice"; });
    EXPECT_EQ(found, expected);
  }
}

}  // namespace
}  // namespace wandora
