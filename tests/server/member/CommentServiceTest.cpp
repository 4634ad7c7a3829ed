#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CannedServer.h"
#include "platform/testing/TestContext.h"
#include "server/WDRAddContentService.h"
#include "server/WDRCommentService.h"
#include "server/WDRSuggestService.h"
#include "server/WDRTravelNoteService.h"

namespace wandora {
namespace {

class CommentServiceTest : public ::testing::Test {
 protected:
  CommentServiceTest() { context_.context().configOverrides["Web API"] = server_.base(); }
  platform::testing::TestContext context_;
  testing::CannedServer server_;
};

TEST_F(CommentServiceTest, CommentPageIsCleanedAfterParsing) {
  // Nulls become empty texts; quotes, line breaks and backslashes inside texts
  // are handled as values, so ":null" inside a comment and a trailing
  // backslash survive as written.
  server_.answer("comment!comList.action",
                 R"({"root":{"total":2,"list":[)"
                 R"({"id":1,"content":"他说\"好\"\n第二行\r","memberName":null,"evaLevel":4},)"
                 R"({"id":2,"content":"key:null and C:\\dir\\","shotName":"x","score":1.5}]}})");
  auto text = WDRCommentService::getCMList(0, 2, 1001, 7);
  ASSERT_TRUE(text);
  auto page = nlohmann::json::parse(*text);
  EXPECT_EQ(page["total"], 2);
  ASSERT_EQ(page["list"].size(), 2u);
  EXPECT_EQ(page["list"][0]["content"], "他说&quot;好&quot;\\n第二行\\r");
  EXPECT_EQ(page["list"][0]["memberName"], "");
  EXPECT_EQ(page["list"][0]["evaLevel"], 4);
  EXPECT_EQ(page["list"][1]["content"], "key:null and C:\\dir\\");
  EXPECT_EQ(page["list"][1]["score"], 1.5);
  // Keys keep the server's order.
  EXPECT_LT(text->find("\"total\""), text->find("\"list\""));

  auto request = server_.last("comment!comList.action");
  EXPECT_EQ(request->body, "memberId=7&cp=0&ct=2&targetId=1001");
}

TEST_F(CommentServiceTest, CommentPageWithoutAnswerOrRootIsNone) {
  for (const char* answer : {"", "{}", R"({"root":null})", "not json"}) {
    server_.answer("comment!comList.action", answer);
    EXPECT_FALSE(WDRCommentService::getCMList(0, 1, 5, 0)) << answer;
  }
}

TEST_F(CommentServiceTest, AddAndDeleteReadResult) {
  WDRComment comment;
  comment.content = "很好 & 值得=去";
  comment.evaLevel = 5;
  comment.targetId = 88;
  comment.commentType = WDRComment::kTypeHotspot;
  comment.isAudit = "0";
  comment.member.memberId = 3;
  server_.answer("comment!commentSave.action", R"({"result":true})");
  EXPECT_TRUE(WDRCommentService::addComment(comment));
  auto request = server_.last("comment!commentSave.action");
  EXPECT_EQ(request->params["comment.content"], "很好 & 值得=去");
  EXPECT_EQ(request->params["comment.isAudit"], "0");
  EXPECT_EQ(request->params["comment.member.id"], "3");
  EXPECT_EQ(request->params.size(), 6u);

  server_.answer("comment!commentSave.action", R"({"result":0})");
  EXPECT_FALSE(WDRCommentService::addComment(comment));

  comment.commentId = 41;
  server_.answer("comment!commentDelete.action", R"({"result":1})");
  EXPECT_TRUE(WDRCommentService::delComment(comment));
  EXPECT_EQ(server_.last("comment!commentDelete.action")->body, "id=41");
  server_.answer("comment!commentDelete.action", "", 500);
  EXPECT_FALSE(WDRCommentService::delComment(comment));
}

TEST_F(CommentServiceTest, MemberCommentsReadEveryField) {
  server_.answer("comment!memberComments.action",
                 R"({"commentApiList":[{"id":5,"content":"好","evaLevel":3,"createDateStr":"2012-05-01",)"
                 R"("commentType":2,"targetId":"900","cityName":"杭州","targetName":"西湖",)"
                 R"("memberMobile":"138","memberName":"李"},{},null]})");
  WDRMember member;
  member.memberId = 3;
  auto comments = WDRCommentService::getMemberComments(member);
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0].commentId, 5);
  EXPECT_EQ(comments[0].targetId, 900);
  EXPECT_EQ(comments[0].commentType, 2);
  EXPECT_EQ(comments[0].city.cityName, "杭州");
  EXPECT_EQ(comments[0].targetName, "西湖");
  EXPECT_EQ(comments[0].member.mobile, "138");
  EXPECT_EQ(server_.last("comment!memberComments.action")->body, "comment.member.id=3");

  for (const char* answer : {R"({"commentApiList":null})", R"({"commentApiList":[]})", ""}) {
    server_.answer("comment!memberComments.action", answer);
    EXPECT_TRUE(WDRCommentService::getMemberComments(member).empty()) << answer;
  }
}

TEST_F(CommentServiceTest, SupplementTravelNotesAndFeedback) {
  WDRAddContent supplement;
  supplement.member.memberId = 4;
  supplement.content = "营业到22点";
  supplement.targetId = 12;
  server_.answer("add_content!addContentSave.action", R"({"result":"true"})");
  EXPECT_TRUE(WDRAddContentService::addAddContent(supplement));
  EXPECT_EQ(server_.last("add_content!addContentSave.action")->params["addContent.commentType"], "2");

  WDRMember member;
  member.memberId = 4;
  struct Case {
    const char* answer;
    const char* message;
  };
  for (auto [answer, message] :
       {Case{R"({"result":1})", "添加成功"}, Case{R"({"result":2})", "标题重复，请重新添加"},
        Case{R"({"result":0})", "标题失败"}, Case{"", "标题失败"}}) {
    server_.answer("travel_note!add.action", answer);
    EXPECT_EQ(WDRTravelNoteService::addTravelNotes(member, 261, "西湖一日", "内容"), message) << answer;
  }
  EXPECT_EQ(server_.last("travel_note!add.action")->params["travelNote.city.id"], "261");

  server_.answer("travel_note!jsonGetTravelNotesByMember.action",
                 R"({"travelNotes":[{"title":"It's \"great\"","content":"a\r\nb"}]})");
  auto notes = WDRTravelNoteService::getTravelNotesByMember(member);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].title, "It&acute;s &quot;great&quot;");
  EXPECT_EQ(notes[0].content, "ab");
  server_.answer("travel_note!jsonGetTravelNotesByMember.action", R"({"travelNotes":null})");
  EXPECT_TRUE(WDRTravelNoteService::getTravelNotesByMember(member).empty());

  server_.answer("question!sub.action", R"({"msg":"1"})");
  EXPECT_TRUE(WDRSuggestService::suggestSubmit("建议", std::nullopt));
  auto request = server_.last("question!sub.action");
  EXPECT_EQ(request->params["mail"], "(null)");
  EXPECT_EQ(request->params["type"], "3");
  server_.answer("question!sub.action", R"({"msg":"0"})");
  EXPECT_FALSE(WDRSuggestService::suggestSubmit("建议", std::string("a@b.cn")));
  server_.answer("question!sub.action", "", 500);
  EXPECT_FALSE(WDRSuggestService::suggestSubmit("建议", std::string("a@b.cn")));
}

}  // namespace
}  // namespace wandora
