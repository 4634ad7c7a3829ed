/*
 * Drives the app's member-facing server services against one guide server shared by the whole
 * suite. The features covered are registration and login, favourites synchronised between two
 * simulated phones, password storage, comments, activity check-ins, personal guides, travel notes
 * and feedback. Each test builds a phone with newDevice, which points the three web addresses at
 * the server and initialises that device's database, and then calls the services as the app would.
 * Server faults are switched on by posting a spec to admin/fault and switched off with
 * admin/clear, so every fault must be cleared before a call that is meant to succeed. The server
 * keeps its members for the whole suite, so each test that registers uses mobile numbers no other
 * test uses.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <set>

#include <sqlite3.h>

#include "../../platform/QrTestImages.h"
#include "core/WDRSysConfig.h"
#include "integration/GuideServerProcess.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/QrDecoder.h"
#include "platform/testing/TestContext.h"
#include "server/WDRActivityService.h"
#include "server/WDRAppCache.h"
#include "server/WDRCommentService.h"
#include "server/WDRHouseContentService.h"
#include "server/WDRMemberService.h"
#include "server/WDRPersonalNoteService.h"
#include "server/WDRSuggestService.h"
#include "server/WDRTravelNoteService.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRHouseDao.h"

namespace wandora {
namespace {

// Demo data: hotspot 1001 (西湖, 30.2450 N 120.1420 E) with channel 51001 and
// the first three hotspots of city 261 as the spots of activity 2611.
constexpr std::int32_t kWestLake = 1001;
constexpr std::int32_t kWestLakeChannel = 51001;
constexpr double kWestLakeLatitude = 30.2450;
constexpr double kWestLakeLongitude = 120.1420;
constexpr std::int32_t kActivity = 2611;

class MemberIntegrationTest : public ::testing::Test {
 protected:
  // Started once for the suite and destroyed in TearDownTestSuite; every test reads its addresses
  // and data folder.
  static void SetUpTestSuite() { server_ = std::make_unique<testing::GuideServerProcess>(); }
  static void TearDownTestSuite() { server_.reset(); }

  // A phone of its own: fresh data area and database, talking to the server.
  std::unique_ptr<platform::testing::TestContext> newDevice() {
    // Each TestContext is a separate phone with its own data area. Making a second one gives a
    // device that starts with no local rows at all.
    auto device = std::make_unique<platform::testing::TestContext>();
    device->context().configOverrides["Web API"] = server_->api();
    device->context().configOverrides["Web site"] = server_->site();
    device->context().configOverrides["Web dimg"] = server_->dimg();
    device->reachability().setReachable(true);
    // A database failure is reported, but the device is still returned.
    EXPECT_TRUE(WDRSysConfig::initDataBase());
    return device;
  }

  // Registers a fresh mobile number and logs in with it; the member id.
  static std::int32_t registerAndLogIn(const std::string& mobile, const std::string& password) {
    WDRMember member;
    member.mobile = mobile;
    member.password = password;
    auto registered = WDRMemberService::regist(member);
    EXPECT_TRUE(registered && registered->success);
    auto login = WDRMemberService::login(member);
    EXPECT_TRUE(login && login->success);
    EXPECT_EQ(login->memberId, registered->id);
    WDRAppCache::changeCurrentMember(login->memberId);
    return login->memberId;
  }

  static std::unique_ptr<testing::GuideServerProcess> server_;
};

std::unique_ptr<testing::GuideServerProcess> MemberIntegrationTest::server_;

TEST_F(MemberIntegrationTest, FavouriteMadeOnOnePhoneReachesTheSecond) {
  std::int32_t memberId = 0;
  {
    auto phone = newDevice();
    // Captures the log during registration and login. The password contains "&" and "=", which
    // must be escaped in a form body, and no captured line may contain it.
    platform::LogCapture log;
    memberId = registerAndLogIn("13612345678", "s3cret&=pw");
    for (const auto& line : log.lines())
      EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    ASSERT_TRUE(WDRAppCache::getCurrentMember());
    EXPECT_EQ(WDRAppCache::getCurrentMember()->mobile, "13612345678");

    // putInHouse toggles the favourite; true here means the channel has just become a favourite.
    auto toggle = WDRHouseContentService::putInHouse(kWestLakeChannel);
    ASSERT_TRUE(toggle.isFavourite);
    // Settling lets the background add finish, after which the row carries the server's favId and
    // isSync is 1.
    ASSERT_TRUE(phone->settle());
    auto rows = WDRHouseDao().searchHousesWithLoginedMemberId(memberId);
    ASSERT_TRUE(rows);
    EXPECT_GT(rows->front().favId, 0);
    EXPECT_EQ(rows->front().isSync, 1);
    EXPECT_TRUE(WDRHouseContentService::syncHouseContentList(memberId));
  }
  {
    auto phone = newDevice();
    WDRMember member;
    member.mobile = "13612345678";
    member.password = "s3cret&=pw";
    auto login = WDRMemberService::login(member);
    ASSERT_TRUE(login && login->success);
    ASSERT_EQ(login->memberId, memberId);
    // The second phone starts with no favourite rows until it synchronises.
    EXPECT_FALSE(WDRHouseDao().searchHousesWithLoginedMemberId(memberId));

    ASSERT_TRUE(WDRHouseContentService::syncHouseContentList(memberId));
    auto rows = WDRHouseDao().searchHousesWithLoginedMemberId(memberId);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front().channelId, kWestLakeChannel);
    EXPECT_EQ(rows->front().isSync, 1);
    // Its channel came along, so the favourite can be shown.
    auto channel = WDRChannelDao().selectExisitedChannelWithChannelId(kWestLakeChannel, 1, 1);
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->front().name, "西湖");

    // A second sync with nothing new changes nothing.
    ASSERT_TRUE(WDRHouseContentService::syncHouseContentList(memberId));
    EXPECT_EQ(WDRHouseDao().searchHousesWithLoginedMemberId(memberId)->size(), 1u);
  }
}

// Favourites that missed the server: the add failed (no network, a server
// error, a connection dropped in the middle of the answer), so the row waits
// unsent; the next synchronisation sends it once, and neither this phone nor
// a second one ends up with the favourite twice or without it.
TEST_F(MemberIntegrationTest, UnsentFavouritesReachTheServerOnceWithTheNextSync) {
  struct Case {
    const char* fault;
    const char* mobile;
  };
  // Each spec names a fault and the server path it applies to after "@"; every case uses its own
  // member, so the cases cannot see one another's favourites.
  const Case cases[] = {
      {"http500@addFavContent", "13712340001"},
      {"drop:5@addFavContent", "13712340002"},
      {"badjson@addFavContent", "13712340003"},
  };
  const std::string base = server_->base();
  auto admin = [&](const std::string& path, const std::string& body) {
    ASSERT_TRUE(platform::http().post(base + path, body, 5).success()) << path << " " << body;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    std::int32_t memberId = 0;
    {
      auto phone = newDevice();
      memberId = registerAndLogIn(c.mobile, "fav0urite");
      // The fault is set only after login, so that registration and login are not affected by it.
      admin("admin/fault", std::string("spec=") + c.fault);
      ASSERT_TRUE(WDRHouseContentService::putInHouse(kWestLakeChannel).isFavourite);
      ASSERT_TRUE(phone->settle());
      // Cleared straight after the add has settled, so only the add met the fault.
      admin("admin/clear", "");
      auto waiting = WDRHouseDao().searchHousesWithLoginedMemberId(memberId);
      ASSERT_TRUE(waiting);
      ASSERT_EQ(waiting->size(), 1u);
      EXPECT_EQ(waiting->front().isSync, 0) << "the add did not reach the server";

      // A synchronisation that fails half-way keeps the row waiting.
      admin("admin/fault", "spec=drop:30@sycChannelFav");
      EXPECT_FALSE(WDRHouseContentService::syncHouseContentList(memberId));
      admin("admin/clear", "");
      ASSERT_EQ(WDRHouseDao().searchHousesWithLoginedMemberId(memberId)->size(), 1u);

      // Two successful syncs in a row: the first sends the waiting row, and the second must not
      // add it again.
      for (int round = 0; round < 2; ++round)
        ASSERT_TRUE(WDRHouseContentService::syncHouseContentList(memberId));
      auto rows = WDRHouseDao().searchHousesWithLoginedMemberId(memberId);
      ASSERT_TRUE(rows);
      ASSERT_EQ(rows->size(), 1u) << "nothing doubled on this phone";
      EXPECT_EQ(rows->front().channelId, kWestLakeChannel);
    }
    {
      // A fresh phone sees only what the server holds, which shows whether the favourite arrived
      // and how many times.
      auto phone = newDevice();
      WDRMember member;
      member.mobile = c.mobile;
      member.password = "fav0urite";
      auto login = WDRMemberService::login(member);
      ASSERT_TRUE(login && login->success);
      ASSERT_TRUE(WDRHouseContentService::syncHouseContentList(memberId));
      auto rows = WDRHouseDao().searchHousesWithLoginedMemberId(memberId);
      ASSERT_TRUE(rows) << "the favourite reached the server";
      ASSERT_EQ(rows->size(), 1u) << "and only once";
      EXPECT_EQ(rows->front().channelId, kWestLakeChannel);
      EXPECT_EQ(rows->front().isSync, 1);
    }
  }
}

TEST_F(MemberIntegrationTest, WrongPasswordAndTakenNumberAreRefused) {
  auto phone = newDevice();
  WDRMember member;
  // The demo member's real password is "wandora1", which the next login uses.
  member.mobile = "13800138000";  // a demo member
  member.password = "not-it";
  auto login = WDRMemberService::login(member);
  ASSERT_TRUE(login);
  EXPECT_FALSE(login->success);
  EXPECT_FALSE(login->message.value_or("").empty());
  member.password = "wandora1";
  EXPECT_TRUE(WDRMemberService::login(member)->success);
  // Registering a number that is already taken must give an answer with success false.
  auto again = WDRMemberService::regist(member);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->success);

  // The server keeps salted hashes only: no row holds a password, and equal
  // passwords do not give equal hashes.
  registerAndLogIn("13612340009", "wandora1");
  sqlite3* db = nullptr;
  // Reads the server's member database directly and read-only from its data folder.
  ASSERT_EQ(
      sqlite3_open_v2((server_->dataDir() / "members.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
      SQLITE_OK);
  sqlite3_stmt* rows = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT * FROM members WHERE mobile IN ('13800138000','13612340009')", -1,
                               &rows, nullptr),
            SQLITE_OK);
  std::set<std::string> hashes;
  // Every column of both rows is checked for the plain password, and each password_hash value is
  // collected.
  while (sqlite3_step(rows) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(rows); ++c) {
      auto value = sqlite3_column_text(rows, c);
      // A NULL column counts as an empty string.
      std::string text = value ? reinterpret_cast<const char*>(value) : "";
      EXPECT_EQ(text.find("wandora1"), std::string::npos) << sqlite3_column_name(rows, c);
      if (std::string(sqlite3_column_name(rows, c)) == "password_hash") hashes.insert(text);
    }
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  // Two entries mean the hashes differ; equal hashes would collapse the set to one.
  EXPECT_EQ(hashes.size(), 2u);
}

TEST_F(MemberIntegrationTest, NewCommentIsOnPageZeroForItsAuthor) {
  auto phone = newDevice();
  auto memberId = registerAndLogIn("13612340001", "password1");
  WDRComment comment;
  // Quotes and a newline test how the comment is escaped on its way back to the page.
  comment.content = "湖边 \"晨跑\" 很舒服\n推荐";
  comment.evaLevel = 5;
  comment.targetId = kWestLake;
  comment.commentType = WDRComment::kTypeHotspot;
  comment.isAudit = "0";
  comment.member.memberId = memberId;
  ASSERT_TRUE(WDRCommentService::addComment(comment));

  // Page 0 asked for with the author's own id includes the unreviewed new comment.
  auto own = WDRCommentService::getCMList(0, WDRComment::kTypeHotspot, kWestLake, memberId);
  ASSERT_TRUE(own);
  auto page = nlohmann::json::parse(*own);
  ASSERT_FALSE(page["list"].empty());
  // The page receives the quotes as &quot; and the newline as the two characters backslash and n.
  EXPECT_EQ(page["list"][0]["content"], "湖边 &quot;晨跑&quot; 很舒服\\n推荐");
  EXPECT_EQ(page["list"][0]["memberThumbImg"], "");  // null on the server, empty for the page

  // Other readers see only reviewed comments (the demo ones) until it is reviewed.
  auto others =
      nlohmann::json::parse(*WDRCommentService::getCMList(0, WDRComment::kTypeHotspot, kWestLake, 0));
  EXPECT_FALSE(others["list"].empty());
  for (const auto& item : others["list"])
    EXPECT_NE(item["memberId"], memberId);

  WDRMember author;
  author.memberId = memberId;
  // The author's own comments come back with the target's and city's names filled in.
  auto mine = WDRCommentService::getMemberComments(author);
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].targetName, "西湖");
  EXPECT_EQ(mine[0].city.cityName, "杭州");
  EXPECT_TRUE(WDRCommentService::delComment(mine[0]));
  EXPECT_TRUE(WDRCommentService::getMemberComments(author).empty());
}

TEST_F(MemberIntegrationTest, CheckInByPositionAndByQrCodeLeadsToThePrize) {
  auto phone = newDevice();
  auto memberId = registerAndLogIn("13612340002", "password2");

  // The demo city 261 has exactly one activity, with three spots.
  auto activities = WDRActivityService::requestActivitiesByCityId(261);
  ASSERT_EQ(activities.size(), 1u);
  EXPECT_EQ(activities[0].activityId, kActivity);
  auto spots = WDRActivityService::requestHotspotsByActivityId(kActivity, memberId);
  ASSERT_EQ(spots.size(), 3u);

  // About 55 m north of the spot: outside its 20 m radius.
  auto outside =
      WDRActivityService::signInByPosition(kWestLakeLongitude, kWestLakeLatitude + 0.0005, memberId);
  EXPECT_NE(outside.find("20米"), std::string::npos) << outside;
  // About 4 m away: inside.
  auto inside =
      WDRActivityService::signInByPosition(kWestLakeLongitude, kWestLakeLatitude + 0.00004, memberId);
  EXPECT_NE(inside.find("成功"), std::string::npos) << inside;
  // Coordinates 0,0 give the fixed location-failure message instead of a distance check.
  EXPECT_EQ(WDRActivityService::signInByPosition(0, 0, memberId), "定位失败，请重试。");

  // The other spots by their QR codes, scanned from pictures.
  for (std::size_t i = 1; i < spots.size(); ++i) {
    // Each QR code is drawn into a PNG and decoded back, so the decoder's round trip is checked as
    // well as the check-in.
    auto picture = phone->home() / ("spot" + std::to_string(i) + ".png");
    auto url = WDRActivityService::downloadPage().value() + "?id=" + std::to_string(spots[i].hotspotId);
    ASSERT_TRUE(platform::testing::writePng(platform::testing::makeQrFrame(url, 5), picture));
    auto text = platform::QrDecoder::firstText(platform::qrDecoder().decodeFile(picture));
    EXPECT_EQ(text, url);
    auto message = WDRActivityService::signByCode(text);
    EXPECT_NE(message.find("成功"), std::string::npos) << message;
  }
  // A code with a non-numeric identifier is refused before the server.
  EXPECT_EQ(WDRActivityService::signByCode(WDRActivityService::downloadPage().value() + "?id=abc"),
            "二维码无效");

  // After the position check and the two codes, every spot of the activity must be signed.
  for (const auto& spot : WDRActivityService::requestHotspotsByActivityId(kActivity, memberId)) {
    EXPECT_EQ(spot.isSigned, 1) << spot.hotspotId;
  }
  EXPECT_TRUE(WDRActivityService::requestHotspotsByMemberId(memberId, 261).empty());
  auto prize = WDRActivityService::getPrizeNumberByActivityid(kActivity, memberId);
  ASSERT_TRUE(prize);
  EXPECT_FALSE(prize->empty());
  // Asking again must return the same prize number rather than draw a new one.
  EXPECT_EQ(WDRActivityService::getPrizeNumberByActivityid(kActivity, memberId), prize);
}

TEST_F(MemberIntegrationTest, FaultyAnswersChangeNothingLocally) {
  auto phone = newDevice();
  const std::string base = server_->base();
  auto fault = [&](const std::string& setting) {
    auto response = platform::http().post(base + "admin/fault", "spec=" + setting, 5);
    ASSERT_TRUE(response.success()) << setting;
  };
  // Demo member 1 is used without logging in, so the fault checks do not depend on registration.
  constexpr std::int32_t kDemoMember = 1;  // 张明, with two favourites on the server

  // Each fault on the sync path must make the sync return false and leave no local rows; the fault
  // is cleared before the next one.
  for (const char* setting : {"http500@sycChannelFav", "badjson@sycChannelFav", "empty@sycChannelFav"}) {
    fault(setting);
    EXPECT_FALSE(WDRHouseContentService::syncHouseContentList(kDemoMember)) << setting;
    EXPECT_FALSE(WDRHouseDao().searchHousesWithLoginedMemberId(kDemoMember)) << setting;
    ASSERT_TRUE(platform::http().post(base + "admin/clear", "", 5).success());
  }
  fault("http500@signByCode");
  // A server error during a code check-in gives the fixed network-failure message.
  EXPECT_EQ(WDRActivityService::signByCode(WDRActivityService::downloadPage().value() + "?id=1001", "1"),
            "网络连接错误,签到失败");
  ASSERT_TRUE(platform::http().post(base + "admin/clear", "", 5).success());

  // Once the server answers again, the first sync brings everything.
  ASSERT_TRUE(WDRHouseContentService::syncHouseContentList(kDemoMember));
  auto rows = WDRHouseDao().searchHousesWithLoginedMemberId(kDemoMember);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 2u);
}

TEST_F(MemberIntegrationTest, PersonalGuidesTravelNotesAndFeedback) {
  auto phone = newDevice();
  // Demo member 1 has two personal guides on the server; the offline list is expected to hold the
  // same two.
  auto guides = WDRPersonalNoteService::syncPersonalNote(1);  // demo member 张明
  ASSERT_EQ(guides.size(), 2u);
  EXPECT_EQ(WDRPersonalNoteService::syncPersonalNoteOffModel().size(), 2u);

  auto memberId = registerAndLogIn("13612340003", "password3");
  WDRMember member;
  member.memberId = memberId;
  EXPECT_EQ(WDRTravelNoteService::addTravelNotes(member, 261, "雨中西湖", "撑伞走白堤"), "添加成功");
  // The same title a second time in city 261 is refused with the duplicate-title message.
  EXPECT_EQ(WDRTravelNoteService::addTravelNotes(member, 261, "雨中西湖", "again"), "标题重复，请重新添加");
  auto notes = WDRTravelNoteService::getTravelNotesByMember(member);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].title, "雨中西湖");

  EXPECT_TRUE(WDRSuggestService::suggestSubmit("希望增加更多城市", std::nullopt));
  // An empty suggestion is refused.
  EXPECT_FALSE(WDRSuggestService::suggestSubmit("", std::nullopt));
}

}  // namespace
}  // namespace wandora
