/*
 * Tests WDRPageNavigation, which decides for one screen whether a URL may load and turns command
 * URLs into calls to registered handlers. Each instance is built for a Screen, and the Screen
 * fixes which commands it accepts. on() registers a handler for one of those commands. decide()
 * reports whether to allow, the command, its parameters and any web link for a URL and its Source.
 * shouldStartLoad() applies that decision and runs the handler. The static helpers for hash links,
 * tel addresses, percent decoding and parameter reading are checked on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/WDRPageNavigation.h"

namespace wandora {
namespace {

using Screen = WDRPageNavigation::Screen;
using Parameters = WDRPageNavigation::Parameters;

using Source = WDRPageNavigation::Source;

TEST(WDRPageNavigationTest, HashLinksAreRefusedOnTheDetailPagesOnly) {
  const std::pair<Screen, bool> screens[] = {
      {Screen::HotspotDetail, false},  {Screen::NoteDetail, false}, {Screen::PictureNoteDetail, false},
      {Screen::SpecMesDetail, false},  {Screen::CityInfo, true},    {Screen::ChannelArticle, true},
      {Screen::PersonalNoteList, true}};
  for (const auto& [screen, allowed] : screens) {
    WDRPageNavigation navigation(screen);
    // A URL ending in "#" in the pages folder is refused on the four detail screens and allowed on
    // the others.
    EXPECT_EQ(navigation.shouldStartLoad("file:///res/pages/#", Source::Load), allowed)
        << static_cast<int>(screen);
    // The screen's own load of a page goes ahead.
    EXPECT_TRUE(navigation.shouldStartLoad("file:///res/pages/", Source::Load));
    EXPECT_TRUE(navigation.shouldStartLoad("about:blank", Source::Load));
  }
  // isHashLink holds for "#" or "#/" right after a folder, but not after a file name or when an
  // anchor name follows.
  EXPECT_TRUE(WDRPageNavigation::isHashLink("file:///a/#/"));
  EXPECT_FALSE(WDRPageNavigation::isHashLink("file:///a/page.html#"));
  EXPECT_FALSE(WDRPageNavigation::isHashLink("file:///a/#top"));
}

TEST(WDRPageNavigationTest, DispatchesAcceptedCommandsWithDecodedParameters) {
  WDRPageNavigation navigation(Screen::HotspotDetail);
  std::vector<std::pair<std::string, Parameters>> calls;
  for (const char* command : {WDRPageNavigation::kAddComment, WDRPageNavigation::kGetMore}) {
    // on() returns true only for a command the screen accepts. Each handler records its command
    // and the parameters it received.
    ASSERT_TRUE(navigation.on(command, [&calls, command](const Parameters& p) {
      calls.emplace_back(command, p);
      return true;
    }));
  }
  EXPECT_TRUE(navigation.shouldStartLoad(
      "data:text/plain,wandora!addComment?content=%E5%A5%BD%20a@61b@38c%2540&level=4", Source::Frame));
  EXPECT_TRUE(navigation.shouldStartLoad("data:text/plain,wandora!getMore?ps=2", Source::Frame));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, "addComment");
  // "@" coding first, then the percent-escapes: "%2540" stays the text "%40".
  EXPECT_EQ(calls[0].second, (Parameters{{"content", "好 a=b&c%40"}, {"level", "4"}}));
  EXPECT_EQ(calls[1].second, (Parameters{{"ps", "2"}}));
}

// Commands come only from the pages' channel (a frame navigating to the
// command prefix); a link the reader follows never runs one, and only a web
// address is offered to open outside.
TEST(WDRPageNavigationTest, OnlyTheFrameChannelCarriesCommands) {
  WDRPageNavigation navigation(Screen::HotspotDetail);
  int ran = 0;
  navigation.on(WDRPageNavigation::kAddComment, [&](const Parameters&) {
    ++ran;
    return true;
  });
  struct Case {
    std::string url;
    Source source;
    bool allow;
    bool command;
    bool webLink;
  };
  const Case cases[] = {
      {"data:text/plain,wandora!addComment?content=a&level=1", Source::Frame, true, true, false},
      {"data:text/plain,wandora!addComment?content=a&level=1", Source::Link, false, false, false},
      {"data:text/plain,wandora!addComment?content=a&level=1", Source::Load, false, false, false},
      {"DATA:TEXT/PLAIN,wandora!addComment?content=a", Source::Frame, false, false, false},
      {"http://x/!addComment?content=a", Source::Frame, false, false, false},
      {"http://x/!addComment?content=a", Source::Link, false, false, true},
      {"HTTPS://X/%21addComment", Source::Link, false, false, true},
      {"file:///res/pages/x!addComment?content=a", Source::Link, false, false, false},
      {"file:///res/pages/x!addComment?content=a", Source::Load, true, false, false},
      {"http://x/", Source::Load, false, false, false},
      {"javascript:alert(1)", Source::Link, false, false, false},
      {"https://", Source::Link, false, false, false},
      {"data:text/plain,wandora!showSM?id=3", Source::Frame, false, false, false},  // not this screen's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url + " source " + std::to_string(static_cast<int>(c.source)));
    const auto decision = navigation.decide(c.url, c.source);
    EXPECT_EQ(decision.allow, c.allow);
    EXPECT_EQ(decision.command.has_value(), c.command);
    EXPECT_EQ(decision.webLink.has_value(), c.webLink);
    if (c.webLink) {
      EXPECT_EQ(*decision.webLink, c.url);
    }
    // shouldStartLoad runs for every case, yet ran ends at 1, so decide on its own runs no
    // handler.
    navigation.shouldStartLoad(c.url, c.source);
  }
  EXPECT_EQ(ran, 1) << "only the frame command ran";
}

TEST(WDRPageNavigationTest, HandlerDecidesAndAcceptedCommandsWithoutHandlerPass) {
  WDRPageNavigation navigation(Screen::NoteDetail);
  bool refused = false;
  navigation.on(WDRPageNavigation::kAdditional, [&](const Parameters&) {
    refused = true;
    // A handler that returns false makes shouldStartLoad return false.
    return false;  // e.g. nobody logged in
  });
  EXPECT_FALSE(navigation.shouldStartLoad("data:text/plain,wandora!additional?content=abc", Source::Frame));
  EXPECT_TRUE(refused);
  // showSM is not among NoteDetail's commands, so on() refuses to register it.
  EXPECT_FALSE(navigation.on(WDRPageNavigation::kShowSM, [](const Parameters&) { return false; }));
  // An accepted command without a handler is allowed.
  EXPECT_TRUE(navigation.shouldStartLoad("data:text/plain,wandora!toMap?hotspotId=5", Source::Frame));
  // A name without "=" comes back with an empty value, and decide exposes the parameters without
  // running anything.
  EXPECT_EQ(navigation.decide("data:text/plain,wandora!toMap?hotspotId", Source::Frame).parameters,
            (Parameters{{"hotspotId", ""}}));
}

TEST(WDRPageNavigationTest, AcceptedCommandsPerScreen) {
  using V = std::vector<std::string>;
  // The lists are compared as vectors, so each screen's commands are expected in exactly this
  // order.
  EXPECT_EQ(WDRPageNavigation::acceptedCommands(Screen::PictureNoteDetail),
            (V{"getMore", "addComment", "additional", "callPhone", "toNav", "toMap"}));
  EXPECT_EQ(WDRPageNavigation::acceptedCommands(Screen::SpecMesDetail), (V{"callPhone", "toMap", "toNav"}));
  EXPECT_EQ(WDRPageNavigation::acceptedCommands(Screen::CityInfo), V{"showSM"});
  EXPECT_EQ(WDRPageNavigation::acceptedCommands(Screen::PersonalNoteList), V{"toNote"});
  EXPECT_EQ(WDRPageNavigation::acceptedCommands(Screen::PersonalTravelNoteList), V{"toTravelNote"});
  EXPECT_EQ(WDRPageNavigation::acceptedCommands(Screen::ChannelArticle), V{"callPhone"});
}

TEST(WDRPageNavigationTest, TelAddressAcceptsSevenToSixteenDigitsOnly) {
  // Only seven to sixteen plain ASCII digits are accepted. Separators, a leading "+", trailing
  // text and full-width digits are refused. An accepted number becomes "tel:" followed by the
  // number unchanged.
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
  // Valid escapes are decoded. A "%" without two hex digits after it is kept as it stands,
  // together with what follows.
  EXPECT_EQ(WDRPageNavigation::percentDecode("%E4%B8%AD%2"), "中%2");
  EXPECT_EQ(WDRPageNavigation::percentDecode("100%"), "100%");
  EXPECT_EQ(WDRPageNavigation::percentDecode("%zz%41"), "%zzA");
}

TEST(WDRPageNavigationTest, ParametersReadAsTextAndNumbers) {
  const WDRPageNavigation::Parameters sent = {{"ps", "2"},          {"level", "-1"},        {"id", "12abc"},
                                              {"hotspotId", "abc"}, {"big", "99999999999"}, {"empty", ""}};
  // text() returns the stored string, or an empty string for a missing name.
  EXPECT_EQ(WDRPageNavigation::text(sent, "id"), "12abc");
  EXPECT_EQ(WDRPageNavigation::text(sent, "content"), "");
  const std::pair<const char*, int> numbers[] = {{"ps", 2},  {"level", -1}, {"id", 12},    {"hotspotId", 0},
                                                 {"big", 0}, {"empty", 0},  {"missing", 0}};
  // number() reads a leading integer with an optional minus sign, so "12abc" gives 12. It gives 0
  // for text without digits, a value too large for int, an empty value or a missing name.
  for (const auto& [name, expected] : numbers)
    EXPECT_EQ(WDRPageNavigation::number(sent, name), expected) << name;
}

}  // namespace
}  // namespace wandora
