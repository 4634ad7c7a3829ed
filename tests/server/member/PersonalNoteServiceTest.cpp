#include <gtest/gtest.h>

#include "CannedServer.h"
#include "core/WDRSysConfig.h"
#include "platform/testing/TestContext.h"
#include "server/WDRAppCache.h"
#include "server/WDRMember.h"
#include "server/WDRPersonalNoteService.h"
#include "store/dao/WDRPersonalNoteDao.h"

namespace wandora {
namespace {

constexpr const char* kSync = "personal_note!syncNoteInfo.action";

class PersonalNoteServiceTest : public ::testing::Test {
 protected:
  PersonalNoteServiceTest() {
    context_.context().configOverrides["Web API"] = server_.base();
    context_.reachability().setReachable(true);
    EXPECT_TRUE(WDRSysConfig::initDataBase());
  }
  static std::vector<WDRPersonalNote> stored() { return WDRPersonalNoteDao().getList(); }

  platform::testing::TestContext context_;
  testing::CannedServer server_;
};

TEST_F(PersonalNoteServiceTest, OnlineListReplacesTheStoredGuidesAsAWhole) {
  server_.answer(
      kSync, R"({"personalNoteList":[{"id":1,"title":"西湖一日游","content":"<p>a</p>","cityName":"杭州"},)"
             R"({"id":2,"title":"胡同","content":null,"cityName":"北京"}]})");
  auto notes = WDRPersonalNoteService::syncPersonalNote(7);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(server_.last(kSync)->body, "memberId=7");
  ASSERT_EQ(stored().size(), 2u);

  server_.answer(kSync, R"({"personalNoteList":[{"id":3,"title":"新攻略","cityName":"上海"}]})");
  ASSERT_EQ(WDRPersonalNoteService::syncPersonalNote(7).size(), 1u);
  auto after = stored();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].noteId, 3);
  EXPECT_EQ(after[0].title, "新攻略");

  // Guides the server sends without an identifier are stored all the same.
  server_.answer(kSync, R"({"personalNoteList":[{"title":"a"},{"title":"b"},{"id":9,"title":"c"}]})");
  ASSERT_EQ(WDRPersonalNoteService::syncPersonalNote(7).size(), 3u);
  ASSERT_EQ(stored().size(), 3u);
  server_.answer(kSync, R"({"personalNoteList":[{"id":3,"title":"新攻略","cityName":"上海"}]})");
  ASSERT_EQ(WDRPersonalNoteService::syncPersonalNote(7).size(), 1u);

  // Nothing usable: an empty list, the stored guides stay.
  for (const char* answer : {"", R"({"personalNoteList":null})", R"({"personalNoteList":[]})"}) {
    server_.answer(kSync, answer);
    EXPECT_TRUE(WDRPersonalNoteService::syncPersonalNote(7).empty()) << answer;
    EXPECT_EQ(stored().size(), 1u);
  }

  // Offline: the stored guides, without a request.
  auto requests = server_.requests().size();
  context_.reachability().setReachable(false);
  auto offline = WDRPersonalNoteService::syncPersonalNote(7);
  ASSERT_EQ(offline.size(), 1u);
  EXPECT_EQ(offline[0].title, "新攻略");
  EXPECT_EQ(server_.requests().size(), requests);
}

TEST_F(PersonalNoteServiceTest, ALogOutTakesTheMembersGuidesAway) {
  server_.answer(kSync, R"({"personalNoteList":[{"id":1,"title":"西湖一日游","cityName":"杭州"}]})");
  ASSERT_EQ(WDRPersonalNoteService::syncPersonalNote(7).size(), 1u);
  WDRAppCache::setStoreCacheValue(std::string("7"), std::string(WDRAppCache::kStoreMemberIdKey));
  WDRAppCache::logout();
  EXPECT_TRUE(stored().empty());
  // The next member, offline or without guides of his own, sees none of them.
  context_.reachability().setReachable(false);
  EXPECT_TRUE(WDRPersonalNoteService::syncPersonalNote(8).empty());
  context_.reachability().setReachable(true);
  server_.answer(kSync, R"({"personalNoteList":[]})");
  EXPECT_TRUE(WDRPersonalNoteService::syncPersonalNote(8).empty());
  EXPECT_TRUE(stored().empty());
}

TEST_F(PersonalNoteServiceTest, SessionUsesTheMemberServices) {
  server_.answer("member!getMemberById.action",
                 R"({"member":{"id":7,"memberName":"张明","mobile":"13800138000"}})");
  server_.answer(kSync, R"({"personalNoteList":[{"id":1,"title":"西湖一日游"}]})");
  WDRAppCache::changeCurrentMember(7);
  auto member = WDRAppCache::getCurrentMember();
  ASSERT_TRUE(member);
  EXPECT_EQ(member->memberName, "张明");
  auto notes = WDRAppCache::getPersonalNoteList();
  ASSERT_TRUE(notes);
  ASSERT_EQ(notes->size(), 1u);

  // A member the server does not know leaves no current member.
  WDRAppCache::logout();
  server_.answer("member!getMemberById.action", R"({"member":null})");
  WDRAppCache::changeCurrentMember(8);
  EXPECT_FALSE(WDRAppCache::getCurrentMember());
}

}  // namespace
}  // namespace wandora
