// A member's personal guides and travel notes, and feedback from anybody.

#include "GuideServer.h"
#include "MemberDb.h"
#include "modules/Modules.h"

namespace guide {
namespace {

using json = nlohmann::json;
namespace ep = wandora::endpoints;

}  // namespace

void registerPersonalModule(GuideServer& server) {
  MemberDb& db = MemberDb::of(server);

  // Notes are listed oldest first by id. A missing memberId becomes 0.
  server.api(ep::kPersonalNoteSync, [&db](const httplib::Request& req) -> json {
    auto rows = db.query("SELECT * FROM personal_notes WHERE member_id=? ORDER BY id",
                         {intParam(req, "memberId").value_or(0)});
    json list = json::array();
    for (const auto& row : rows) {
      list.push_back({{"id", row["id"]},
                      {"title", row["title"]},
                      {"content", row["content"]},
                      {"cityName", row["city_name"]}});
    }
    return {{"personalNoteList", list}};
  });

  // result 1: added; 2: the member already has a note with this title; 0: refused.
  server.api(ep::kTravelNoteAdd, [&db](const httplib::Request& req) -> json {
    auto member = intParam(req, "travelNote.member.id").value_or(0);
    auto title = textParam(req, "travelNote.title").value_or("");
    auto content = textParam(req, "travelNote.content").value_or("");
    // An empty title or empty content, or an unknown member (a missing id becomes 0), gives result
    // 0 before any duplicate check.
    if (title.empty() || content.empty() || !db.first("SELECT id FROM members WHERE id=?", {member})) {
      return {{"result", 0}};
    }
    // A title must be unique per member, but different members may reuse the same title.
    if (db.first("SELECT id FROM travel_notes WHERE member_id=? AND title=?", {member, title}))
      return {{"result", 2}};
    auto id =
        db.run("INSERT INTO travel_notes(member_id,city_id,title,content,created) VALUES(?,?,?,?,?)",
               {member, intParam(req, "travelNote.city.id").value_or(0), title, content, GuideServer::now()});
    return {{"result", id > 0 ? 1 : 0}};
  });

  server.api(ep::kTravelNoteByMember, [&db](const httplib::Request& req) -> json {
    // Newest first, unlike the personal notes list.
    auto rows = db.query("SELECT title, content FROM travel_notes WHERE member_id=? ORDER BY id DESC",
                         {intParam(req, "memberId").value_or(0)});
    json list = json::array();
    for (const auto& row : rows)
      list.push_back({{"title", row["title"]}, {"content", row["content"]}});
    return {{"travelNotes", list}};
  });

  // "msg" is the text "1" when the feedback was taken.
  server.api(ep::kQuestionSub, [&db](const httplib::Request& req) -> json {
    auto content = textParam(req, "content").value_or("");
    // Empty content answers "0" and nothing is stored.
    if (content.empty()) return {{"msg", "0"}};
    auto mail = textParam(req, "mail");
    // Anyone may send feedback, as no member check is made. A mail that is absent or "(null)" is
    // stored as NULL, and type defaults to 0.
    auto id = db.run("INSERT INTO feedback(content,mail,type,created) VALUES(?,?,?,?)",
                     {content, mail && *mail != "(null)" ? json(*mail) : json(nullptr),
                      intParam(req, "type").value_or(0), GuideServer::now()});
    return {{"msg", id > 0 ? "1" : "0"}};
  });
}

}  // namespace guide
