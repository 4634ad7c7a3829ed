#include <gtest/gtest.h>

#include <fstream>

#include "platform/PropertyList.h"
#include "platform/testing/TestContext.h"

namespace platform {
namespace {

TEST(PropertyListTest, ReadsNestedDictionariesArraysAndScalars) {
  testing::TestContext test;
  const auto file = test.home() / "t.plist";
  std::ofstream(file) << R"(<?xml version="1.0"?><plist version="1.0"><dict>
    <key>text</key><string>漫途客</string>
    <key>n</key><integer>42</integer>
    <key>r</key><real>0.5</real>
    <key>yes</key><true/>
    <key>list</key><array><string>a</string><dict><key>k</key><false/></dict></array>
  </dict></plist>)";
  auto plist = readPropertyList(file);
  ASSERT_TRUE(plist.has_value());
  EXPECT_EQ((*plist)["text"], "漫途客");
  EXPECT_EQ((*plist)["n"], 42);
  EXPECT_DOUBLE_EQ((*plist)["r"].get<double>(), 0.5);
  EXPECT_EQ((*plist)["yes"], true);
  EXPECT_EQ((*plist)["list"][1]["k"], false);
}

TEST(PropertyListTest, MissingOrBrokenFilesGiveNone) {
  testing::TestContext test;
  EXPECT_FALSE(readPropertyList(test.home() / "absent.plist").has_value());
  const auto broken = test.home() / "broken.plist";
  std::ofstream(broken) << "<plist><dict><key>a</key>";
  EXPECT_FALSE(readPropertyList(broken).has_value());
  const auto notPlist = test.home() / "other.xml";
  std::ofstream(notPlist) << "<html/>";
  EXPECT_FALSE(readPropertyList(notPlist).has_value());
}

}  // namespace
}  // namespace platform
