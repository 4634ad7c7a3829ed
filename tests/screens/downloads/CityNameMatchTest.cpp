#include <gtest/gtest.h>

#include "screens/downloads/CityNameMatch.h"

namespace wandora {
namespace {

struct MatchCase {
  const char* name;
  const char* text;
  bool matches;
};

TEST(CityNameMatchTest, PrefixWithoutCaseOrDiacritics) {
  const MatchCase cases[] = {
      {"杭州", "", true},      {"杭州", "杭", true},     {"杭州", "州", false},    {"杭州", "杭州市", false},
      {"Zürich", "zu", true},  {"Zürich", "ZÜR", true},  {"zurich", "Zür", true},  {"Lhasa", "lha", true},
      {"Lhasa", "lhx", false}, {"Xī'ān", "xian", false}, {"Xī'ān", "xi'an", true}, {"", "a", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cityNameBeginsWith(c.name, c.text), c.matches) << c.name << " / " << c.text;
}

}  // namespace
}  // namespace wandora
