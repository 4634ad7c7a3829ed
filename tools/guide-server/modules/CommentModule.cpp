// Comments with star ratings (listed by page; a new comment waits for review
// but its author sees it at once) and supplements to guide contents.

#include "GuideServer.h"
#include "MemberDb.h"
#include "modules/Modules.h"

namespace guide {
namespace {

using json = nlohmann::json;
namespace ep = wandora::endpoints;

// Used both as the page length and as the offset step: page cp starts at row cp·10.
constexpr int kPageSize = 10;
// In targetOf, any comment type other than 1 is looked up as a hotspot.
constexpr int kNoteComment = 1;

// Name and city of a commented note (type 1) or hotspot (type 2).
std::pair<json, json> targetOf(GuideServer& server, long long type, long long targetId) {
  auto row = server.db().get(type == kNoteComment ? "note" : "hotspot", static_cast<int>(targetId));
  // A deleted or unknown target yields a null name and a null city, not an error.
  if (!row) return {nullptr, nullptr};
  json name = row->body.value(type == kNoteComment ? "title" : "name", json(nullptr));
  auto city = server.db().get("city", row->cityId);
  return {name, city ? city->body.value("name", json(nullptr)) : json(nullptr)};
}

// Renames the joined SQL columns to the client's field names. isAudit goes out as a string ("0" or
// "1"), and memberImgStaut is always 0.
json commentJson(const MemberDb::Row& c) {
  return {{"id", c["id"]},
          {"content", c["content"]},
          {"evaLevel", c["eva_level"]},
          {"isAudit", std::to_string(c["is_audit"].get<long long>())},
          {"createDateStr", c["created"]},
          {"commentType", c["comment_type"]},
          {"targetId", c["target_id"]},
          {"memberId", c["member_id"]},
          {"memberMobile", c["mobile"]},
          {"loginName", c["login_name"]},
          {"memberName", c["member_name"]},
          {"shotName", c["shot_name"]},
          {"memberThumbImg", c["photo"]},
          {"memberImgStaut", 0}};
}

// The trailing space lets a WHERE clause be appended directly. The LEFT JOIN keeps comments whose
// member row is gone, with the member columns NULL.
const char* kCommentColumns =
    "SELECT c.*, m.mobile, m.login_name, m.member_name, m.shot_name, m.photo FROM comments c "
    "LEFT JOIN members m ON m.id=c.member_id ";

}  // namespace

void registerCommentModule(GuideServer& server) {
  MemberDb& db = MemberDb::of(server);

  server.api(ep::kCommentSave, [&db](const httplib::Request& req) -> json {
    auto member = intParam(req, "comment.member.id").value_or(0);
    auto content = textParam(req, "comment.content").value_or("");
    auto level = intParam(req, "comment.evaLevel").value_or(0);
    auto type = intParam(req, "comment.commentType").value_or(0);
    // Rejects empty text, ratings outside 0 to 5, types other than 1 or 2, and members that do not
    // exist. The target id itself is not checked.
    if (content.empty() || level < 0 || level > 5 || (type != 1 && type != 2) ||
        !db.first("SELECT id FROM members WHERE id=?", {member})) {
      return {{"result", false}};
    }
    // is_audit comes from the request and defaults to 0, so a new comment waits for review unless
    // the client says otherwise.
    auto id = db.run(
        "INSERT INTO comments(member_id,target_id,comment_type,content,eva_level,is_audit,created) "
        "VALUES(?,?,?,?,?,?,?)",
        {member, intParam(req, "comment.targetId").value_or(0), type, content, level,
         intParam(req, "comment.isAudit").value_or(0), GuideServer::now()});
    return {{"result", id > 0}};
  });

  server.api(ep::kCommentDelete, [&db](const httplib::Request& req) -> json {
    auto id = intParam(req, "id").value_or(0);
    // The existence check lets the result say whether anything was deleted; an unknown id answers
    // false.
    bool existed = db.first("SELECT id FROM comments WHERE id=?", {id}).has_value();
    if (existed) db.run("DELETE FROM comments WHERE id=?", {id});
    return {{"result", existed}};
  });

  server.api(ep::kCommentMember, [&db, &server](const httplib::Request& req) -> json {
    // A member's own list includes unreviewed comments, newest first. Each row then costs up to
    // two more lookups in targetOf.
    auto rows = db.query(std::string(kCommentColumns) + "WHERE c.member_id=? ORDER BY c.id DESC",
                         {intParam(req, "comment.member.id").value_or(0)});
    json list = json::array();
    for (const auto& row : rows) {
      auto item = commentJson(row);
      auto [name, city] =
          targetOf(server, row["comment_type"].get<long long>(), row["target_id"].get<long long>());
      item["targetName"] = name;
      item["cityName"] = city;
      list.push_back(item);
    }
    return {{"commentApiList", list}};
  });

  // One page (cp, from 0) of a content's reviewed comments, newest first; the
  // asking member's own comments are shown before their review.
  server.api(ep::kCommentList, [&db](const httplib::Request& req) -> json {
    auto member = intParam(req, "memberId").value_or(0);
    // A negative cp is clamped to page 0.
    auto page = std::max(0LL, intParam(req, "cp").value_or(0));
    std::vector<MemberDb::Value> filter{intParam(req, "ct").value_or(0),
                                        intParam(req, "targetId").value_or(0), member};
    const std::string where = "WHERE c.comment_type=? AND c.target_id=? AND (c.is_audit=1 OR c.member_id=?) ";
    // The count uses the same filter as the page query, so total matches what paging can reach.
    auto total = db.first("SELECT COUNT(*) AS n FROM comments c " + where, filter);
    auto params = filter;
    params.push_back(kPageSize);
    // For example, cp = 2 gives OFFSET 20, which returns rows 21 to 30.
    params.push_back(page * kPageSize);
    auto rows =
        db.query(std::string(kCommentColumns) + where + "ORDER BY c.id DESC LIMIT ? OFFSET ?", params);
    json list = json::array();
    for (const auto& row : rows)
      list.push_back(commentJson(row));
    long long count = total ? (*total)["n"].get<long long>() : 0;
    return {{"root",
             {{"list", list},
              {"cp", page},
              {"pageSize", kPageSize},
              {"total", count},
              {"pageCount", (count + kPageSize - 1) / kPageSize}}}};
  });

  server.api(ep::kAddContentSave, [&db](const httplib::Request& req) -> json {
    auto member = intParam(req, "addContent.member.id").value_or(0);
    auto content = textParam(req, "addContent.content").value_or("");
    // Supplements need only text and an existing member. Their type defaults to 2, and they have
    // no rating or review flag.
    if (content.empty() || !db.first("SELECT id FROM members WHERE id=?", {member}))
      return {{"result", false}};
    auto id =
        db.run("INSERT INTO supplements(member_id,target_id,comment_type,content,created) VALUES(?,?,?,?,?)",
               {member, intParam(req, "addContent.targetId").value_or(0),
                intParam(req, "addContent.commentType").value_or(2), content, GuideServer::now()});
    return {{"result", id > 0}};
  });
}

}  // namespace guide
