#include <gtest/gtest.h>

#include "pages/WDRFormatter.h"

namespace wandora {
namespace {

TEST(WDRFormatterTest, TimeFormatFromSeconds) {
  const std::pair<int, const char*> cases[] = {
      {0, "00:00"}, {59, "00:59"}, {61, "01:01"}, {75, "01:15"}, {3600, "60:00"}, {6001, "100:01"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(WDRFormatter::timeformatFromSeconds(seconds), text);
}

}  // namespace
}  // namespace wandora
