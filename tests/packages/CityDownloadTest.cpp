#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "PackageFixture.h"
#include "core/WDRSysConfig.h"
#include "packages/CityDownload.h"
#include "packages/WDRPackService.h"
#include "platform/testing/TestContext.h"
#include "store/InstallLock.h"

namespace wandora {
namespace {

TEST(CityDownloadTest, RecordTexts) {
  struct Case {
    std::int64_t bytes;
    const char* received;
  };
  const Case cases[] = {
      {0, "0.0KB"}, {512, "0.5KB"}, {1048576, "1024.0KB"}, {1048577, "1.0MB"}, {5767168, "5.5MB"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CityDownload::formatReceived(c.bytes), c.received) << c.bytes;
  EXPECT_EQ(CityDownload::formatTotal(1572864), "1.5MB");
  EXPECT_EQ(CityDownload::formatTotal(838861), "0.8MB");
  EXPECT_EQ(CityDownload::formatFraction(0.456), "0.46");
  EXPECT_EQ(CityDownload::formatFraction(1.0), "1.00");

  struct Total {
    std::optional<std::string> text;
    bool keep;
  };
  const Total totals[] = {{"12.5MB", true}, {"1MB", true},         {"0.8MB", false}, {"MB", false},
                          {"", false},      {std::nullopt, false}, {"00", false}};
  for (const auto& t : totals) {
    EXPECT_EQ(CityDownload::beginsWithPositiveNumber(t.text), t.keep) << t.text.value_or("(none)");
  }
}

TEST(CityDownloadTest, InstallsWaitForTheInstallLock) {
  platform::testing::TestContext test;
  ASSERT_TRUE(WDRSysConfig::initDataBase());
  const auto folder = std::filesystem::path(WDRSysConfig::getZipForderPath()) / "hangzhou";
  testing::FixturePackage::demoCity().writeTo(folder);
  std::atomic<std::int32_t> result{-1};
  std::unique_lock held(InstallLock::mutex());  // another install is running
  test.context().workers->detach(
      [&] { result = WDRPackService::installFiles(folder.string(), std::nullopt); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(result, -1);
  EXPECT_EQ(testing::queryCount(*WDRSysConfig::getDataFile(), "SELECT count(*) FROM SM_T_HOTSPOT"), 0);
  held.unlock();
  ASSERT_TRUE(test.settle());
  EXPECT_EQ(result, 261);
}

}  // namespace
}  // namespace wandora
