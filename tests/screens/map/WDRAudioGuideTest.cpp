#include <gtest/gtest.h>

#include "screens/map/HotspotTypeDefaults.h"
#include "screens/map/WDRAudioGuide.h"

namespace wandora {
namespace {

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
