// Member accounts: log-in, registration, profile, password and microblog
// accounts. Passwords are kept only as salted hashes and never logged.

#include <regex>

#include "GuideServer.h"
#include "MemberDb.h"
#include "modules/Modules.h"

namespace guide {
namespace {

using json = nlohmann::json;
namespace ep = wandora::endpoints;

// Only these columns are exposed. Salt, password hash, imsi and microblog columns never leave the
// server.
json memberJson(const MemberDb::Row& m) {
  return {{"id", m["id"]},         {"loginName", m["login_name"]}, {"email", m["email"]},
          {"qq", m["qq"]},         {"shotName", m["shot_name"]},   {"memberName", m["member_name"]},
          {"mobile", m["mobile"]}, {"photo", m["photo"]}};
}

// regex_match must cover the whole text: a 1 followed by ten digits, such as "13912345678". The
// pattern is static, so it is compiled once.
bool isMobileNumber(const std::string& text) {
  static const std::regex mobile("1[0-9]{10}");
  return std::regex_match(text, mobile);
}

}  // namespace

void registerMemberModule(GuideServer& server) {
  // Every handler captures this reference, so the database object must outlive the registered
  // endpoints.
  MemberDb& db = MemberDb::of(server);

  server.api(ep::kMemberLogin, [&db](const httplib::Request& req) -> json {
    auto mobile = textParam(req, "member.mobile").value_or("");
    auto password = textParam(req, "member.password").value_or("");
    auto member = db.first("SELECT * FROM members WHERE mobile=?", {mobile});
    // An unknown mobile number and a wrong password get the same answer, so the client cannot tell
    // which one failed.
    if (!member || !db.checkPassword(*member, password)) {
      return {{"result", 0}, {"message", "用户名或密码错误"}, {"member", nullptr}};
    }
    // The literal text "(null)" counts as no value. The imsi is stored only after the password has
    // been checked.
    if (auto imsi = textParam(req, "member.imsi"); imsi && *imsi != "(null)") {
      db.run("UPDATE members SET imsi=? WHERE id=?", {*imsi, (*member)["id"]});
    }
    return {{"result", 1}, {"message", "登录成功"}, {"member", memberJson(*member)}, {"id", (*member)["id"]}};
  });

  server.api(ep::kMemberRegister, [&db](const httplib::Request& req) -> json {
    auto mobile = textParam(req, "member.mobile").value_or("");
    auto password = textParam(req, "member.password").value_or("");
    // Checks run in this order: format, length, then duplicate. Each refusal gives result 0 and a
    // null id.
    if (!isMobileNumber(mobile)) return {{"result", 0}, {"message", "手机号码格式不正确"}, {"id", nullptr}};
    // The length is counted in bytes, with at least 6. Registration sets no upper bound, unlike a
    // password change, which allows 6 to 15.
    if (password.size() < 6) return {{"result", 0}, {"message", "密码至少6位"}, {"id", nullptr}};
    if (db.first("SELECT id FROM members WHERE mobile=?", {mobile})) {
      return {{"result", 0}, {"message", "该手机号码已注册"}, {"id", nullptr}};
    }
    // Each account gets its own fresh salt, and its login name starts out as the mobile number.
    auto salt = MemberDb::newSalt();
    auto id = db.run("INSERT INTO members(mobile,salt,password_hash,login_name,created) VALUES(?,?,?,?,?)",
                     {mobile, salt, MemberDb::hashPassword(password, salt), mobile, GuideServer::now()});
    // A negative id from run means the insert failed.
    if (id < 0) return {{"result", 0}, {"message", "注册失败"}, {"id", nullptr}};
    return {{"result", 1}, {"message", "注册成功"}, {"id", id}};
  });

  server.api(ep::kMemberGetById, [&db](const httplib::Request& req) -> json {
    // A missing or non-numeric id becomes 0, and the answer then carries a null member.
    auto member = db.first("SELECT * FROM members WHERE id=?", {intParam(req, "id").value_or(0)});
    return {{"member", member ? memberJson(*member) : json(nullptr)}};
  });

  server.api(ep::kMemberModify, [&db](const httplib::Request& req) -> json {
    auto id = intParam(req, "member.id").value_or(0);
    if (!db.first("SELECT id FROM members WHERE id=?", {id}))
      return {{"result", false}, {"message", "会员不存在"}};
    // Every profile field is overwritten. A parameter that is absent or "(null)" sets its column
    // to NULL rather than keeping the old value.
    auto text = [&](const char* name) -> json {
      auto value = textParam(req, name);
      return value && *value != "(null)" ? json(*value) : json(nullptr);
    };
    db.run("UPDATE members SET login_name=?,email=?,qq=?,member_name=?,shot_name=? WHERE id=?",
           {text("member.loginName"), text("member.email"), text("member.qq"), text("member.memberName"),
            text("member.shotName"), id});
    return {{"result", true}, {"message", "修改成功"}};
  });

  server.api(ep::kMemberModifyPwd, [&db](const httplib::Request& req) -> json {
    auto member = db.first("SELECT * FROM members WHERE id=?", {intParam(req, "member.id").value_or(0)});
    auto newPassword = textParam(req, "newPassword").value_or("");
    // The old password is checked before the new password's length, so a wrong old password is
    // reported first.
    if (!member || !db.checkPassword(*member, textParam(req, "member.password").value_or(""))) {
      return {{"result", false}, {"message", "原密码不正确"}};
    }
    if (newPassword.size() < 6 || newPassword.size() > 15)
      return {{"result", false}, {"message", "新密码须为6-15位"}};
    // A new salt is made on every password change.
    auto salt = MemberDb::newSalt();
    db.run("UPDATE members SET salt=?,password_hash=? WHERE id=?",
           {salt, MemberDb::hashPassword(newPassword, salt), (*member)["id"]});
    return {{"result", true}, {"message", "密码修改成功"}};
  });

  // A microblog account is linked to one guide member, made on first use.
  server.api(ep::kMemberCheckWeiBo, [&db](const httplib::Request& req) -> json {
    auto type = intParam(req, "member.wtype");
    auto wid = textParam(req, "member.wid");
    // Only wtype 1 or 2 with a real wid is accepted. Anything else answers a null id without
    // touching the database.
    if (!type || (*type != 1 && *type != 2) || !wid || wid->empty() || *wid == "(null)")
      return {{"id", nullptr}};
    // An existing link returns its member id. Otherwise a new member is created with no mobile
    // number or password.
    if (auto member = db.first("SELECT id FROM members WHERE weibo_type=? AND weibo_id=?", {*type, *wid})) {
      return {{"id", (*member)["id"]}};
    }
    auto name = textParam(req, "member.shotName");
    auto id =
        db.run("INSERT INTO members(shot_name,photo,imsi,weibo_type,weibo_id,created) VALUES(?,?,?,?,?,?)",
               {name ? json(*name) : json(nullptr), textParam(req, "member.member.photo").value_or(""),
                textParam(req, "member.imsi").value_or(""), *type, *wid, GuideServer::now()});
    return {{"id", id < 0 ? json(nullptr) : json(id)}};
  });
}

}  // namespace guide
