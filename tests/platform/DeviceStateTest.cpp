#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Battery.h"
#include "platform/Device.h"
#include "platform/Reachability.h"
#include "platform/testing/TestContext.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

void writeSupply(const fs::path& root, const std::string& name, const std::string& type,
                 const std::string& capacity) {
  fs::create_directories(root / name);
  std::ofstream(root / name / "type") << type << "\n";
  if (!capacity.empty()) std::ofstream(root / name / "capacity") << capacity << "\n";
}

TEST(DeviceStateTest, SysfsBatteryReadsFirstBatteryOrUnknown) {
  testing::TestContext test;
  const auto root = test.home() / "power_supply";
  EXPECT_LT(SysfsBattery(root.string()).level(), 0.0f);  // no folder
  writeSupply(root, "AC", "Mains", "");
  EXPECT_LT(SysfsBattery(root.string()).level(), 0.0f);  // mains only
  writeSupply(root, "BAT0", "Battery", "42");
  EXPECT_FLOAT_EQ(SysfsBattery(root.string()).level(), 0.42f);
}

TEST(DeviceStateTest, DeviceIdentifierIsStableAcrossInstances) {
  testing::TestContext test;
  const auto first = LinuxDevice(test.home()).identifier();
  EXPECT_EQ(first.size(), 40u);
  EXPECT_EQ(LinuxDevice(test.home()).identifier(), first);
  const auto version = LinuxDevice(test.home()).systemVersion();
  EXPECT_GT(std::strtod(version.c_str(), nullptr), 0.0) << version;
}

TEST(DeviceStateTest, OfflineSwitchAndLoopbackServer) {
  auto offline = LinuxReachability(true, true).flags();
  ASSERT_TRUE(offline.has_value());
  EXPECT_FALSE(offline->reachable);
  auto loopback = LinuxReachability(true, false).flags();
  ASSERT_TRUE(loopback.has_value());
  EXPECT_TRUE(loopback->reachable);
}

TEST(DeviceStateTest, LoopbackAddresses) {
  const struct {
    const char* url;
    bool loopback;
  } cases[] = {
      {"http://127.0.0.1:8600/api/", true},    {"http://127.9.8.7/", true},
      {"http://LOCALHOST/api/", true},         {"https://[::1]:8443/api/", true},
      {"http://user@127.0.0.1/", true},        {"http://guide.example.cn/api/", false},
      {"http://127.example.com/", false},      {"http://128.0.0.1/", false},
      {"http://10.0.0.1/?h=127.0.0.1", false}, {"http://[::2]/", false},
      {"127.0.0.1:8600/api/", false},          {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isLoopbackAddress(c.url), c.loopback) << c.url;
}

}  // namespace
}  // namespace platform
