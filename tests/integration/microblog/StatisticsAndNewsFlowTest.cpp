/*
 * Exercises the statistics uploads for content views and launches, the news fetch, the version
 * check and push-token registration against the fixture's server. goOffline points the Web API at
 * an unreachable port, and the admin endpoints report what arrived and inject faults. Views and
 * launches are kept as unsynced rows in local tables until an upload succeeds; they are then
 * marked and must never be sent again. The saved news date may move forward only after the news
 * rows are stored.
 */
#include <set>
#include <thread>

#include "MicroblogFixture.h"
#include "server/WDRClientVersionService.h"
#include "server/WDRColContentService.h"
#include "server/WDRColLoginService.h"
#include "server/WDRNewsService.h"
#include "server/WDRUserDeveceTokenService.h"

namespace wandora::testing {
namespace {

using StatisticsAndNewsFlowTest = MicroblogFixture;

// Objects of the views the server received for launch token `token`. Every
// view in the test is of a different object, so an object seen twice is a
// view sent twice. (Row ids cannot tell: SQLite reuses the id of a deleted
// last row.)
std::vector<int> receivedObjects(const nlohmann::json& received, const std::string& token) {
  std::vector<int> objects;
  for (const auto& row : received["contentViews"])
    if (row["tokenId"] == token) objects.push_back(row["objId"].get<int>());
  return objects;
}

TEST_F(StatisticsAndNewsFlowTest, ConcurrentViewsAreSentOnceAndNeverLost) {
  // loginCount stores a launch token in the cache; each uploaded view is tagged with it and
  // matched through it later.
  WDRColLoginService::loginCount(std::nullopt);
  auto token = WDRAppCache::getCacheValueAs<std::string>(WDRColLoginService::kCacheKeyLoginId);
  ASSERT_TRUE(token.has_value());

  // Offline: every view stays pending.
  goOffline();
  // Objects 900 to 902 are recorded offline, so each send fails and its row stays pending.
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(WDRColContentService::synColContentWithType(3, 900 + i, ""));
  EXPECT_EQ(WDRColContentDao().getNoSyncColContents().size(), 3u);
  goOnline();

  // Several screens record views at once; uploads overlap with inserts.
  constexpr int kThreads = 6;
  constexpr int kViewsEach = 8;
  std::vector<std::thread> threads;
  // Object ids are t*100+i with i under 100, so they never collide across threads: thread 2, view
  // 5 gives 205. Views 0, 3 and 6 of each thread are type 2 with an audio time, and the rest are
  // type 3.
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kViewsEach; ++i) {
        if (i % 3 == 0) {
          WDRColContentService::synColContentWithType(2, t * 100 + i, "12.500000");
        } else {
          WDRColContentService::synColContentWithType(3, t * 100 + i, "");
        }
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
  // The threads are joined first, so submitCount flushes whatever the overlapping uploads left
  // pending.
  EXPECT_TRUE(WDRColContentService::submitCount());

  EXPECT_TRUE(WDRColContentDao().getNoSyncColContents().empty());
  auto objects = receivedObjects(received(), *token);
  std::multiset<int> sent(objects.begin(), objects.end());
  std::set<int> expected{900, 901, 902};
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kViewsEach; ++i)
      expected.insert(t * 100 + i);
  // 3 offline views plus 6*8 concurrent ones make 51 objects; each must arrive once, and the size
  // check rules out any extra.
  for (int object : expected)
    EXPECT_EQ(sent.count(object), 1u) << "view of object " << object;
  EXPECT_EQ(sent.size(), expected.size());
  bool commentarySeen = false;
  auto got = received();
  for (const auto& row : got["contentViews"])
    if (row["tokenId"] == *token && row["type"] == 2) commentarySeen = row["audio_time"] == "12.500000";
  EXPECT_TRUE(commentarySeen);
}

TEST_F(StatisticsAndNewsFlowTest, LaunchRecordsUploadAndStayMarked) {
  WDRAppCache::changeCurrentMember(42);
  platform::Location position;
  position.latitude = 30.25;
  position.longitude = 120.1;
  goOffline();
  WDRColLoginService::loginCount(position);
  // The upload returns how many launches it sent: none while offline, one once online.
  EXPECT_EQ(WDRColLoginService::uploadNoSyncLogins(), 0);
  ASSERT_EQ(WDRColLoginDao().getNoSyncColLogins().size(), 1u);
  auto token = *WDRColLoginDao().getNoSyncColLogins()[0].tokenId;

  goOnline();
  EXPECT_EQ(WDRColLoginService::uploadNoSyncLogins(), 1);
  EXPECT_TRUE(WDRColLoginDao().getNoSyncColLogins().empty());
  EXPECT_EQ(WDRColLoginService::uploadNoSyncLogins(), 0);  // marked, never sent again

  int seen = 0;
  auto got = received();
  for (const auto& launch : got["launches"]) {
    if (launch["info.tokenId"] != token) continue;
    ++seen;
    EXPECT_EQ(launch["info.memberId"], "42");
    // Coordinates are sent with six decimals, so 30.25 arrives as "30.250000".
    EXPECT_EQ(launch["info.latitude"], "30.250000");
    EXPECT_EQ(launch["info.longitude"], "120.100000");
    EXPECT_EQ(launch["info.type"], "2");
  }
  EXPECT_EQ(seen, 1);
}

TEST_F(StatisticsAndNewsFlowTest, NewsDateAdvancesOnlyAfterTheRowsCommitted) {
  WDRNewsService news;
  // Without the news table the rows cannot be written: the saved date stays.
  EXPECT_EQ(news.getNewsWithLastTime(""), 0);
  EXPECT_FALSE(WDRAppCache::getStoreCacheValue(WDRNewsService::kLastTimeKey).has_value());

  WDRNewsDao().createTable();
  // Two news items are stored and the server's latest time is saved as the new date.
  EXPECT_EQ(news.getNewsWithLastTime(""), 2);
  auto last = WDRAppCache::getStoreCacheValue(WDRNewsService::kLastTimeKey);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(*last, "2012-04-28T09:00:00.0");
  auto unread = WDRNewsDao().getNewsForUserWithState(0);
  ASSERT_EQ(unread.size(), 2u);
  EXPECT_EQ(unread[0].n_time, "2012-03-05 14:30");

  // Nothing newer: nothing stored, the date unchanged.
  EXPECT_EQ(news.getNewsWithLastTime(*last), 0);
  EXPECT_EQ(WDRNewsDao().getNewsForUserWithState(0).size(), 2u);
  EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRNewsService::kLastTimeKey), last);

  goOffline();
  EXPECT_EQ(news.getNewsWithLastTime(""), 0);
  EXPECT_EQ(WDRNewsDao().getNewsForUserWithState(0).size(), 2u);
}

TEST_F(StatisticsAndNewsFlowTest, ServerFaultsLeaveEverythingForLater) {
  httplib::Client admin("127.0.0.1", port());
  // Two faults are injected, one per spec string; the clear posted below removes them so the
  // pending view and the news can go through.
  ASSERT_TRUE(admin.Post("/admin/fault", "spec=http500@content_count", "application/x-www-form-urlencoded"));
  ASSERT_TRUE(admin.Post("/admin/fault", "spec=badjson@message", "application/x-www-form-urlencoded"));
  WDRNewsDao().createTable();

  // An error page is no success: the view stays pending.
  EXPECT_FALSE(WDRColContentService::synColContentWithType(5, 31, ""));
  EXPECT_EQ(WDRColContentDao().getNoSyncColContents().size(), 1u);
  // A garbled news answer changes nothing.
  EXPECT_EQ(WDRNewsService().getNewsWithLastTime(""), 0);
  EXPECT_TRUE(WDRNewsDao().getNewsForUserWithState(0).empty());

  ASSERT_TRUE(admin.Post("/admin/clear", "", "application/x-www-form-urlencoded"));
  EXPECT_TRUE(WDRColContentService::submitCount());
  EXPECT_TRUE(WDRColContentDao().getNoSyncColContents().empty());
  EXPECT_EQ(WDRNewsService().getNewsWithLastTime(""), 2);
}

TEST_F(StatisticsAndNewsFlowTest, VersionAndPushToken) {
  auto version = WDRClientVersionService::getNewVersion();
  ASSERT_TRUE(version.has_value());
  ASSERT_EQ(version->size(), 2u);
  // The fixture makes the server advertise 1.3.1, so the first element must count as newer than
  // 1.2.9.
  EXPECT_TRUE(WDRClientVersionService::isNewerVersion((*version)[0], "1.2.9"));

  WDRUserDeveceTokenService().syncUserDeveceToken("0f1e2d3c4b5a");
  bool registered = false;
  auto got = received();
  for (const auto& token : got["deviceTokens"])
    registered |= token == "0f1e2d3c4b5a";
  EXPECT_TRUE(registered);
}

}  // namespace
}  // namespace wandora::testing
