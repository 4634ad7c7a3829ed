/*
 * Tests the sign-in screen pushed directly by its name, either with no points or with a
 * HotspotListArguments list, covering both ways of signing in: scanning a QR picture and sending
 * the current position. scan taps the scan row, requires the QR reader to be the modal controller,
 * then hands it a picture that the fixture's picture() makes from code texts. One table-driven
 * test runs every kCases entry against a freshly reset server, checking the alert, the number of
 * requests to the case's action, and that the reader has closed. The other tests cover the
 * parameters sent, server failure, cancelling the reader, the rows and point list, and the
 * session's map coordinate.
 */
#include <cstdio>

#include "ActivityFixture.h"
#include "geo/WDRPositionSession.h"
#include "platform/Location.h"
#include "screens/activities/ActivitiesServices.h"
#include "screens/common/ScreenNames.h"
#include "ui/QRReader.h"
#include "ui/TableView.h"

namespace wandora::testing {
namespace {

// The sign-in screen opened without points (as the hotspot detail opens it).
struct SignInTest : ActivityFixture {
  void open() { push(screens::kSignIn, ScreenArguments{}); }
  // Returns the presented modal controller when it is a QRReader and nullptr otherwise, which is
  // how the tests see that the reader closed.
  ui::QRReader* reader() { return dynamic_cast<ui::QRReader*>(nav->modalViewController()); }
  void scan(const std::string& file) {
    driver.tapText("二维码扫描");
    // A fatal assertion here returns only from scan, and the calling test carries on.
    ASSERT_NE(reader(), nullptr) << "the QR reader did not open";
    driver.deliverPicture(file);
  }
};

// One way of signing in and what the user is told; `requests` is how many
// calls reached the server's sign-in action for it.
struct SignInCase {
  const char* name;
  bool loggedIn;
  // The point id passed to server.sign before the case runs; 0 skips signing.
  int signedBefore;  // a point signed before, 0 for none
  enum Kind { Code, Codes, Blank, Position, NoPosition } kind;
  // Texts encoded into the scanned picture, one code per entry; used only by Code and Codes.
  std::vector<std::string> codes;
  // The delivered position, used only by Position.
  double latitude, longitude;
  const char* expected;
  // The server action whose call count is compared with requests.
  const char* action;
  int requests;
};

// The code for point 101, as the fixture builds it.
const std::string kPoint = ActivityFixture::codeOf(101);

const SignInCase kCases[] = {
    {"no position yet", true, 0, SignInCase::NoPosition, {}, 0, 0, "定位失败，请重试。", "signByGPS", 0},
    {"code of this point", true, 0, SignInCase::Code, {kPoint}, 0, 0, "签到成功：断桥残雪", "signByCode", 1},
    {"code of a point of another activity",
     true,
     0,
     SignInCase::Code,
     {ActivityFixture::codeOf(999)},
     0,
     0,
     "该地点不是签到点",
     "signByCode",
     1},
    {"code signed already", true, 101, SignInCase::Code, {kPoint}, 0, 0, "您已在此签到过", "signByCode", 1},
    {"code of another site",
     true,
     0,
     SignInCase::Code,
     {"http://elsewhere.example/download.html?id=101"},
     0,
     0,
     "二维码无效",
     "signByCode",
     0},
    {"code without an equals sign",
     true,
     0,
     SignInCase::Code,
     {"hello wandora"},
     0,
     0,
     "二维码无效",
     "signByCode",
     0},
    {"code with two equals signs",
     true,
     0,
     SignInCase::Code,
     {kPoint + "=2"},
     0,
     0,
     "二维码无效",
     "signByCode",
     0},
    {"code with a point that is not a number",
     true,
     0,
     SignInCase::Code,
     {std::string(ActivityFixture::kSite) + "download.html?id=1%26memberId%3D7"},
     0,
     0,
     "二维码无效",
     "signByCode",
     0},
    {"picture without a code", true, 0, SignInCase::Blank, {}, 0, 0, "二维码无效", "signByCode", 0},
    {"picture with two codes",
     true,
     0,
     SignInCase::Codes,
     {kPoint, ActivityFixture::codeOf(102)},
     0,
     0,
     "图片中有多个二维码，请只对准一个签到点的二维码",
     "signByCode",
     0},
    {"code while nobody is logged in",
     false,
     0,
     SignInCase::Code,
     {kPoint},
     0,
     0,
     "尚未登录会员帐号",
     "signByCode",
     0},
    {"position inside the radius",
     true,
     0,
     SignInCase::Position,
     {},
     30.25905,
     120.14905,
     "签到成功：断桥残雪",
     "signByGPS",
     1},
    {"position outside the radius",
     true,
     0,
     SignInCase::Position,
     {},
     30.2600,
     120.1490,
     "您不在签到点20米范围内,签到失败",
     "signByGPS",
     1},
    {"position signed already",
     true,
     101,
     SignInCase::Position,
     {},
     30.2590,
     120.1490,
     "您已在此签到过",
     "signByGPS",
     1},
};

TEST_F(SignInTest, EachWayOfSigningInTellsItsOutcome) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // reset clears signs, counts and recorded parameters but leaves broken_ alone; no case here
    // breaks the server.
    server.reset();  // signed points and counts do not carry over
    if (c.signedBefore) server.sign(c.signedBefore);
    if (c.loggedIn) {
      logIn();
    } else {
      // The visitor case logs out explicitly, because server.reset does not undo an earlier case's
      // logIn.
      WDRAppCache::logout();
    }
    open();
    switch (c.kind) {
      case SignInCase::Code:
      case SignInCase::Codes:
        scan(picture("code", c.codes));
        break;
      case SignInCase::Blank:
        scan(picture("blank", {}));
        break;
      case SignInCase::Position:
        driver.deliverLocation(c.latitude, c.longitude);
        driver.tapText("GPS定位");
        break;
      case SignInCase::NoPosition:
        driver.tapText("GPS定位");
        break;
    }
    // A missing alert compares as "(no alert)", so a failure shows it as text.
    EXPECT_EQ(message().value_or("(no alert)"), c.expected);
    EXPECT_EQ(server.calls(c.action), c.requests);
    EXPECT_EQ(reader(), nullptr) << "the reader stays open";
    // Back to the root without animation, so the next case pushes a fresh screen.
    nav->popToRootViewController(false);
    driver.settle();
  }
}

TEST_F(SignInTest, CodeSendsThePointAndTheMember) {
  logIn();
  open();
  scan(picture("code", {codeOf(102)}));
  EXPECT_EQ(message(), "签到成功：平湖秋月");
  // The id comes from the scanned code for 102, and the member id is kMember.
  EXPECT_EQ(server.sent("signByCode", "hotspotId"), "102");
  EXPECT_EQ(server.sent("signByCode", "memberId"), "42");
}

TEST_F(SignInTest, ServerDownIsANetworkFailureForBothWays) {
  logIn();
  // The server still counts each request before answering 500, yet both ways end in the same
  // network failure text.
  server.breakDown();
  open();
  scan(picture("code", {kPoint}));
  EXPECT_EQ(message(), "网络连接错误,签到失败");
  driver.deliverLocation(30.2590, 120.1490);
  driver.tapText("GPS定位");
  EXPECT_EQ(message(), "网络连接错误,签到失败");
}

TEST_F(SignInTest, ClosingTheReaderSignsNothing) {
  logIn();
  open();
  driver.tapText("二维码扫描");
  ASSERT_NE(reader(), nullptr);
  driver.tapText("取消");
  // One second of driver time lets the dismissal finish before the reader is checked as gone.
  driver.advance(1.0);  // the closing animation
  driver.settle();
  EXPECT_EQ(reader(), nullptr);
  EXPECT_EQ(message(), std::nullopt);
  EXPECT_EQ(server.calls("signByCode"), 0);
}

TEST_F(SignInTest, MethodRowsAndThePointListShowWhatTheScreenWasOpenedWith) {
  logIn();
  open();
  EXPECT_TRUE(shows("需找签到点内二维码签到"));
  EXPECT_TRUE(shows("距离签到点20米内有效"));
  EXPECT_NE(driver.findByImage("2weima.png"), nullptr);
  EXPECT_NE(driver.findByImage("gps.png"), nullptr);
  // The unsigned-points section appears only when the screen is given points.
  EXPECT_FALSE(shows("未签到的签到点"));  // opened without points

  nav->popToRootViewController(false);
  // Built from the server's three points, with ids, names and coordinates copied over.
  HotspotListArguments points;
  for (const auto& p : SigninServer::kPoints) {
    WDRHotspot h;
    h.hotspotId = p.id;
    h.hotspotName = p.name;
    h.latitude = p.latitude;
    h.longitude = p.longitude;
    points.hotspots.push_back(h);
  }
  push(screens::kSignIn, points);
  EXPECT_TRUE(shows("未签到的签到点"));
  EXPECT_TRUE(shows("断桥残雪"));
  EXPECT_TRUE(shows("苏堤春晓"));
  // Distances appear once a position arrives: some 1.9 km to the third point.
  driver.deliverLocation(30.2590, 120.1490);
  // Kilometres with two decimals, computed with the same function the screen is expected to use.
  char expected[32];
  std::snprintf(expected, sizeof expected, "%.2fkm",
                platform::geodesicDistance(30.2590, 120.1490, 30.2440, 120.1400) / 1000);
  EXPECT_TRUE(shows(expected)) << ::testing::PrintToString(driver.visibleTexts());
}

TEST_F(SignInTest, TappingAPointNotDownloadedSaysSoAndADownloadedOneOpensItsDetail) {
  logIn();
  WDRHotspot stored;
  stored.hotspotId = 101;
  stored.hotspotName = "断桥残雪";
  stored.isDownload = 0;
  // Captures stored by reference and returns a copy on each call, so setting isDownload later
  // changes what the next tap receives.
  appContext.services<ActivitiesServices>().hotspotById = [&stored](std::int32_t) {
    return std::optional<WDRHotspot>(stored);
  };
  HotspotListArguments points;
  points.hotspots.push_back(stored);
  push(screens::kSignIn, points);
  driver.tapText("断桥残雪");
  // With isDownload 0 the screen stays where it is and only shows the message.
  EXPECT_EQ(message(), "该热点尚未下载，请连接网络后到\"个人中心\"下载离线包");
  EXPECT_EQ(topScreen(), "WDRSignInController");

  stored.isDownload = 1;
  driver.tapText("断桥残雪");
  driver.settle();
  // With isDownload 1 the same tap opens the hotspot's detail.
  EXPECT_EQ(topScreen(), "WDRHotspotsInfoViewController");
}

}  // namespace
}  // namespace wandora::testing

namespace wandora::testing {
namespace {

TEST_F(SignInTest, PositionsStayWithTheScreensAndLeaveTheSessionsMapPositionAlone) {
  // "KEY_COORDINATE" holds the map system's position (written by the map
  // tab); the sign-in screens sign in and measure with the world position as
  // delivered, and keep it to themselves.
  platform::Location mapSystem;
  mapSystem.latitude = 30.2570;
  mapSystem.longitude = 120.1540;
  // A value the sign-in must neither send nor replace.
  WDRPositionSession::setCoordinate(mapSystem);
  logIn();
  open();
  driver.deliverLocation(30.2590, 120.1490);
  driver.tapText("GPS定位");
  driver.settle();
  // The request carries the delivered latitude, printed with six decimals, not the session's
  // 30.2570.
  EXPECT_EQ(server.sent("signByGPS", "latitude"), "30.259000");
  ASSERT_TRUE(WDRPositionSession::coordinate());
  EXPECT_DOUBLE_EQ(WDRPositionSession::coordinate()->latitude, 30.2570);
  EXPECT_DOUBLE_EQ(WDRPositionSession::coordinate()->longitude, 120.1540);
}

}  // namespace
}  // namespace wandora::testing
