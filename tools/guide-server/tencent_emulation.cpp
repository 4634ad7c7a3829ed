// Emulation of the Tencent microblog open interface under "/tencent/":
// OAuth 1.0 token dance, an authorisation page a test can complete, the user
// record, publishing (with and without picture) and following.
#include <nlohmann/json.hpp>

#include "MicroblogWorld.h"

namespace guide {
namespace {

// Answers a failed signature check with HTTP 401 and ret 3, errcode 1.
void refuseSignature(httplib::Response& response) {
  response.status = 401;
  response.set_content(R"({"ret":3,"errcode":1,"msg":"check sign error"})", "application/json");
}

}  // namespace

void mountTencentEmulation(httplib::Server& server, MicroblogWorld& world) {
  server.Get("/tencent/cgi-bin/request_token", [&world](const httplib::Request& req, httplib::Response& res) {
    if (!world.verify(req, world.tencentApp, "", false, false)) return refuseSignature(res);
    // The request token answer gets oauth_callback_confirmed=true appended.
    res.set_content(world.issueRequestToken("tencent", 't').answer() + "&oauth_callback_confirmed=true",
                    "text/plain");
  });

  // The page the authorisation web view opens; its link grants the access.
  server.Get("/tencent/cgi-bin/authorize", [&world](const httplib::Request& req, httplib::Response& res) {
    auto token = req.get_param_value("oauth_token");
    std::lock_guard lock(world.mutex);
    // The page is shown only for a request token still held in requestTokens; the lock guards that
    // shared map.
    if (!world.requestTokens.count(token)) {
      res.status = 400;
      res.set_content("<html><body>invalid oauth_token</body></html>", "text/html; charset=utf-8");
      return;
    }
    res.set_content("<html><body><p>授权 漫途客 访问你的腾讯微博帐号 " + world.tencentUser.name +
                        "</p><a id=\"grant\" href=\"/tencent/cgi-bin/authorize/grant?oauth_token=" + token +
                        "\">授权</a></body></html>",
                    "text/html; charset=utf-8");
  });

  server.Get(
      "/tencent/cgi-bin/authorize/grant", [&world](const httplib::Request& req, httplib::Response& res) {
        auto token = req.get_param_value("oauth_token");
        std::string verifier;
        {
          std::lock_guard lock(world.mutex);
          auto it = world.requestTokens.find(token);
          if (it == world.requestTokens.end()) {
            res.status = 400;
            return;
          }
          // The verifier is the first six characters of a fresh token, stored on the request token
          // entry. It is copied out so the redirect can be built after the lock is released.
          it->second.verifier = world.newToken("").substr(0, 6);
          verifier = it->second.verifier;
        }
        // The token and verifier travel in the query of the redirect target, where a client can
        // read them from the address.
        res.set_redirect("/tencent/cgi-bin/authorized?oauth_token=" + token + "&oauth_verifier=" + verifier);
      });

  // A fixed success page that neither reads nor changes any state.
  server.Get("/tencent/cgi-bin/authorized", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><body>授权成功</body></html>", "text/html; charset=utf-8");
  });

  server.Get("/tencent/cgi-bin/access_token", [&world](const httplib::Request& req, httplib::Response& res) {
    auto oauth = world.verify(req, world.tencentApp, "", true, true);
    if (!oauth) return refuseSignature(res);
    auto token = *oauthValue(*oauth, "oauth_token");
    auto verifier = oauthValue(*oauth, "oauth_verifier").value_or("");
    // The verifier must match the one stored by the grant step; otherwise 401 with errcode 2.
    auto access = world.issueAccessToken(token, verifier, 't');
    if (!access) {
      res.status = 401;
      res.set_content(R"({"ret":3,"errcode":2,"msg":"verifier mismatch"})", "application/json");
      return;
    }
    // The user's name is appended to the plain-text access token answer.
    res.set_content(access->answer() + "&name=" + world.tencentUser.name, "text/plain");
  });

  server.Get("/tencent/api/user/info", [&world](const httplib::Request& req, httplib::Response& res) {
    if (!world.verify(req, world.tencentApp, "", true, false)) return refuseSignature(res);
    // Fields come from the one fixed tencentUser, wrapped with ret 0.
    nlohmann::json answer = {{"ret", 0},
                             {"msg", "ok"},
                             {"data",
                              {{"name", world.tencentUser.name},
                               {"openid", world.tencentUser.id},
                               {"nick", world.tencentUser.nick},
                               {"head", world.tencentUser.head}}}};
    res.set_content(answer.dump(), "application/json");
  });

  // Publishing answers 200 in every case; a refusal is in "ret".
  auto publish = [&world](const httplib::Request& req, httplib::Response& res, bool withPicture) {
    // Checks run in this order: signature, the missing "pic" part, a repeat of an earlier Tencent
    // status, then empty content.
    if (!world.verify(req, world.tencentApp, "", true, false)) return refuseSignature(res);
    auto text = formValue(req, "content").value_or("");
    if (withPicture && !req.has_file("pic")) {
      res.set_content(R"({"ret":1,"errcode":9,"msg":"missing picture"})", "application/json");
      return;
    }
    std::lock_guard lock(world.mutex);
    for (const auto& status : world.published) {
      if (status.service == "tencent" && status.text == text) {
        res.set_content(R"({"ret":4,"errcode":13,"msg":"重复发表"})", "application/json");
        return;
      }
    }
    // Empty text is refused only after the repeat check. The handler never stores empty text, so
    // that check cannot match it.
    if (text.empty()) {
      res.set_content(R"({"ret":1,"errcode":4,"msg":"empty content"})", "application/json");
      return;
    }
    world.recordPublished({"tencent", world.tencentUser.id, text, withPicture});
    nlohmann::json answer = {
        {"ret", 0}, {"msg", "ok"}, {"data", {{"id", std::to_string(world.published.size())}}}};
    res.set_content(answer.dump(), "application/json");
  };
  postText(server, "/tencent/api/t/add",
           [publish](const httplib::Request& req, httplib::Response& res) { publish(req, res, false); });
  postText(server, "/tencent/api/t/add_pic",
           [publish](const httplib::Request& req, httplib::Response& res) { publish(req, res, true); });

  postText(server, "/tencent/api/friends/add", [&world](const httplib::Request& req, httplib::Response& res) {
    if (!world.verify(req, world.tencentApp, "", true, false)) return refuseSignature(res);
    std::lock_guard lock(world.mutex);
    // The recordFollow result is ignored, so a repeated follow still answers ret 0.
    world.recordFollow("tencent", formValue(req, "name").value_or(""));
    res.set_content(R"({"ret":0,"msg":"ok"})", "application/json");
  });
}

}  // namespace guide
