#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/WDRPageNavigation.h"

namespace wandora {
namespace {

using Screen = WDRPageNavigation::Screen;
using Parameters = WDRPageNavigation::Parameters;

TEST(WDRPageNavigationTest, HashLinksAreRefusedOnTheDetailPagesOnly) {
  const std::pair<Screen, bool> screens[] = {
      {Screen::HotspotDetail, false},  {Screen::NoteDetail, false}, {Screen::PictureNoteDetail, false},
      {Screen::SpecMesDetail, false},  {Screen::CityInfo, true},    {Screen::ChannelArticle, true},
      {Screen::PersonalNoteList, true}};
  for (const auto& [screen, allowed] : screens) {
    WDRPageNavigation navigation(screen);
    EXPECT_EQ(navigation.shouldStartLoad("file:///res/pages/#"), allowed) << static_cast<int>(screen);
    // A link without a command loads normally.
    EXPECT_TRUE(navigation.shouldStartLoad("file:///res/pages/other.html"));
  }
  EXPECT_TRUE(WDRPageNavigation::isHashLink("file:///a/#/"));
  EXPECT_FALSE(WDRPageNavigation::isHashLink("file:///a/page.html#"));
  EXPECT_FALSE(WDRPageNavigation::isHashLink("file:///a/#top"));
}

TEST(WDRPageNavigationTest, DispatchesAcceptedCommandsWithDecodedParameters) {
  WDRPageNavigation navigation(Screen::HotspotDetail);
  std::vector<std::pair<std::string, Parameters>> calls;
  for (const char* command : {WDRPageNavigation::kAddComment, WDRPageNavigation::kGetMore}) {
    ASSERT_TRUE(navigation.on(command, [&calls, command](const Parameters& p) {
      calls.emplace_back(command, p);
      return true;
    }));
  }
  EXPECT_TRUE(
      navigation.shouldStartLoad("file:///res/pages/!addComment?content=%E5%A5%BD%20a@61b@38c%2540&level=4"));
  EXPECT_TRUE(navigation.shouldStartLoad("file:///res/pages/!getMore?ps=2"));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, "addComment");
  // "@" coding first, then the percent-escapes: "%2540" stays the text "%40".
  EXPECT_EQ(calls[0].second, (Parameters{{"content", "好 a=b&c%40"}, {"level", "4"}}));
  EXPECT_EQ(calls[1].second, (Parameters{{"ps", "2"}}));
}

TEST(WDRPageNavigationTest, HandlerDecidesAndUnacceptedCommandsPassThrough) {
  WDRPageNavigation navigation(Screen::NoteDetail);
  bool refused = false;
  navigation.on(WDRPageNavigation::kAdditional, [&](const Parameters&) {
    refused = true;
    return false;  // e.g. nobody logged in
  });
  EXPECT_FALSE(navigation.shouldStartLoad("x!additional?content=abc"));
  EXPECT_TRUE(refused);
  // A command this screen does not accept is neither dispatched nor refused.
  EXPECT_FALSE(navigation.on(WDRPageNavigation::kShowSM, [](const Parameters&) { return false; }));
  auto decision = navigation.decide("x!showSM?id=3");
  EXPECT_TRUE(decision.allow);
  EXPECT_FALSE(decision.command);
  // An accepted command without a handler is allowed.
  EXPECT_TRUE(navigation.shouldStartLoad("x!toMap?hotspotId=5"));
  EXPECT_EQ(navigation.decide("x!toMap?hotspotId").parameters, (Parameters{{"hotspotId", ""}}));
}

TEST(WDRPageNavigationTest, AcceptedCommandsPerScreen) {
  using V = std::vector<std::string>;
  EXPECT_EQ(WDRPageNavigation::acceptedCommands(Screen::PictureNoteDetail),
            (V{"getMore", "addComment", "additional", "callPhone", "toNav", "toMap"}));
  EXPECT_EQ(WDRPageNavigation::acceptedCommands(Screen::SpecMesDetail), (V{"callPhone", "toMap", "toNav"}));
  EXPECT_EQ(WDRPageNavigation::acceptedCommands(Screen::CityInfo), V{"showSM"});
  EXPECT_EQ(WDRPageNavigation::acceptedCommands(Screen::PersonalNoteList), V{"toNote"});
  EXPECT_EQ(WDRPageNavigation::acceptedCommands(Screen::PersonalTravelNoteList), V{"toTravelNote"});
  EXPECT_EQ(WDRPageNavigation::acceptedCommands(Screen::ChannelArticle), V{"callPhone"});
}

TEST(WDRPageNavigationTest, TelAddressAcceptsSevenToSixteenDigitsOnly) {
  const std::pair<const char*, bool> cases[] = {{"1234567", true},
                                                {"1234567890123456", true},
                                                {"123456", false},
                                                {"12345678901234567", false},
                                                {"", false},
                                                {"0571-8888888", false},
                                                {"12345678;x", false},
                                                {"+8613800000000", false},
                                                {"１２３４５６７", false}};
  for (const auto& [number, ok] : cases) {
    auto address = WDRPageNavigation::telAddress(number);
    EXPECT_EQ(address.has_value(), ok) << number;
    if (ok) {
      EXPECT_EQ(*address, std::string("tel:") + number);
    }
  }
}

TEST(WDRPageNavigationTest, PercentDecodeLeavesMalformedEscapes) {
  EXPECT_EQ(WDRPageNavigation::percentDecode("%E4%B8%AD%2"), "中%2");
  EXPECT_EQ(WDRPageNavigation::percentDecode("100%"), "100%");
  EXPECT_EQ(WDRPageNavigation::percentDecode("%zz%41"), "%zzA");
}

TEST(WDRPageNavigationTest, ParametersReadAsTextAndNumbers) {
  const WDRPageNavigation::Parameters sent = {{"ps", "2"},          {"level", "-1"},        {"id", "12abc"},
                                              {"hotspotId", "abc"}, {"big", "99999999999"}, {"empty", ""}};
  EXPECT_EQ(WDRPageNavigation::text(sent, "id"), "12abc");
  EXPECT_EQ(WDRPageNavigation::text(sent, "content"), "");
  const std::pair<const char*, int> numbers[] = {{"ps", 2},  {"level", -1}, {"id", 12},    {"hotspotId", 0},
                                                 {"big", 0}, {"empty", 0},  {"missing", 0}};
  for (const auto& [name, expected] : numbers)
    EXPECT_EQ(WDRPageNavigation::number(sent, name), expected) << name;
}

}  // namespace
}  // namespace wandora
