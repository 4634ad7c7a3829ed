#include <gtest/gtest.h>

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>

#include "core/Json.h"
#include "server/WDRActivityService.h"
#include "server/WDRRequestParams.h"

namespace wandora {
namespace {

// Whether the environment's numeric locale writes a decimal comma.
bool environmentWritesDecimalComma() {
  const char* name = std::getenv("LC_NUMERIC");
  if (!name) return false;
  locale_t locale = newlocale(LC_NUMERIC_MASK, name, nullptr);
  if (!locale) return false;
  const bool comma = std::string(nl_langinfo_l(RADIXCHAR, locale)) == ",";
  freelocale(locale);
  return comma;
}

// The test main runs the Qt tests with a decimal-comma numeric locale in the
// environment when one is installed; the application object adopts it.
TEST(NumberFormatTest, NumbersKeepTheirDecimalPointUnderADecimalCommaDesktop) {
  if (!environmentWritesDecimalComma()) GTEST_SKIP() << "no decimal-comma locale installed";

  WDRRequestParams params;
  params.addFixed("longitude", 120.149).addShortest("latitude", 30.25);
  EXPECT_EQ(params.text(), "longitude=120.149000&latitude=30.25");
  EXPECT_EQ(WDRActivityService::distanceText(1234.5), "1.23km");

  auto answer = json::Document::parse(R"({"latitude":"30.259"})");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->root().number("latitude"), 30.259);
}

}  // namespace
}  // namespace wandora
