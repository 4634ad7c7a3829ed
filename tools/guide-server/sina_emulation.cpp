// Emulation of the Sina microblog open interface under "/sina/": OAuth 2.0
// authorisation code with a page a test can complete, user look-up, status
// update and upload, and following.
#include <nlohmann/json.hpp>

#include "MicroblogWorld.h"

namespace guide {
namespace {

using wandora::WDROAuth1;

// Sends the given HTTP status with a JSON body holding the error text and numeric code.
void error(httplib::Response& res, int status, const std::string& text, int code) {
  res.status = status;
  res.set_content(nlohmann::json{{"error", text}, {"error_code", code}}.dump(), "application/json");
}

// A token is valid only if the access_token route issued it into sinaTokens. It is read with
// formValue, and the lock guards that set, which the access_token route also changes.
bool tokenValid(MicroblogWorld& world, const httplib::Request& req) {
  auto token = formValue(req, "access_token");
  std::lock_guard lock(world.mutex);
  return token && world.sinaTokens.count(*token) > 0;
}

}  // namespace

void mountSinaEmulation(httplib::Server& server, MicroblogWorld& world) {
  server.Get("/sina/oauth2/authorize", [&world](const httplib::Request& req, httplib::Response& res) {
    // The client_id must equal the Sina application's key, and response_type must be "code".
    if (req.get_param_value("client_id") != world.sinaApp.key ||
        req.get_param_value("response_type") != "code") {
      res.status = 400;
      res.set_content("<html><body>invalid client</body></html>", "text/html; charset=utf-8");
      return;
    }
    // client_id, redirect_uri and state are form-encoded into the grant link, so the grant handler
    // receives them unchanged.
    auto grant = "/sina/oauth2/authorize/grant?" +
                 WDROAuth1::formEncode({{"client_id", req.get_param_value("client_id")},
                                        {"redirect_uri", req.get_param_value("redirect_uri")},
                                        {"state", req.get_param_value("state")}});
    res.set_content("<html><body><p>授权 漫途客 访问你的新浪微博帐号 " + world.sinaUser.name +
                        "</p><a id=\"grant\" href=\"" + grant + "\">授权</a></body></html>",
                    "text/html; charset=utf-8");
  });

  // Granting sends the browser to the redirect address with the code.
  server.Get("/sina/oauth2/authorize/grant", [&world](const httplib::Request& req, httplib::Response& res) {
    // The grant step checks client_id again, because the link can be requested directly.
    if (req.get_param_value("client_id") != world.sinaApp.key)
      return error(res, 400, "invalid_client", 21323);
    // The code is made before the lock is taken; only the insert into sinaCodes needs it.
    auto code = world.newToken("sc");
    {
      std::lock_guard lock(world.mutex);
      world.sinaCodes.insert(code);
    }
    // The state the client sent comes back with the code, as the service does.
    auto state = req.get_param_value("state");
    res.set_redirect(req.get_param_value("redirect_uri") + "?code=" + code +
                     (state.empty() ? std::string() : "&state=" + WDROAuth1::percentEncode(state)));
  });

  postText(
      server, "/sina/oauth2/access_token", [&world](const httplib::Request& req, httplib::Response& res) {
        // Client credentials are checked first, with 401; a wrong grant_type is checked next, with
        // 400.
        if (formValue(req, "client_id") != world.sinaApp.key ||
            formValue(req, "client_secret") != world.sinaApp.secret)
          return error(res, 401, "invalid_client", 21323);
        if (formValue(req, "grant_type") != "authorization_code")
          return error(res, 400, "unsupported_grant_type", 21328);
        auto code = formValue(req, "code").value_or("");
        std::lock_guard lock(world.mutex);
        // Erasing the code makes it single-use, so a second exchange of the same code gets
        // invalid_grant.
        if (!world.sinaCodes.erase(code)) {
          res.status = 400;
          res.set_content(R"({"error":"invalid_grant","error_code":21325})", "application/json");
          return;
        }
        auto token = world.newToken("sa");
        world.sinaTokens.insert(token);
        res.set_content(
            nlohmann::json{{"access_token", token}, {"expires_in", 157679999}, {"uid", world.sinaUser.id}}
                .dump(),
            "application/json");
      });

  server.Get("/sina/users/show.json", [&world](const httplib::Request& req, httplib::Response& res) {
    if (!tokenValid(world, req)) return error(res, 403, "invalid_access_token", 21332);
    // Only the one emulated user can be looked up. Its id is sent as a JSON number through stoll,
    // so sinaUser.id must hold decimal digits.
    if (req.get_param_value("uid") != world.sinaUser.id)
      return error(res, 400, "User does not exists!", 20003);
    res.set_content(nlohmann::json{{"id", std::stoll(world.sinaUser.id)},
                                   {"screen_name", world.sinaUser.name},
                                   {"profile_image_url", world.sinaUser.head}}
                        .dump(),
                    "application/json");
  });

  // Shared by update and upload, with checks in this order: token, empty text, the missing "pic"
  // part (upload only), then a repeat of an earlier Sina status.
  auto publish = [&world](const httplib::Request& req, httplib::Response& res, bool withPicture) {
    if (!tokenValid(world, req)) return error(res, 403, "invalid_access_token", 21332);
    auto text = formValue(req, "status").value_or("");
    if (text.empty()) return error(res, 400, "content is null!", 20008);
    if (withPicture && !req.has_file("pic")) return error(res, 400, "pic is null!", 20015);
    std::lock_guard lock(world.mutex);
    for (const auto& status : world.published) {
      if (status.service == "sina" && status.text == text) {
        res.status = 400;
        res.set_content(R"({"error":"repeat content!","error_code":20019})", "application/json");
        return;
      }
    }
    // The picture flag comes from the route used, and the uploaded picture bytes are not kept.
    world.recordPublished({"sina", world.sinaUser.id, text, withPicture});
    // The id is the number of statuses published on all services so far, sent as a JSON number.
    res.set_content(nlohmann::json{{"id", world.published.size()}, {"text", text}}.dump(),
                    "application/json");
  };
  postText(server, "/sina/statuses/update.json",
           [publish](const httplib::Request& req, httplib::Response& res) { publish(req, res, false); });
  postText(server, "/sina/statuses/upload.json",
           [publish](const httplib::Request& req, httplib::Response& res) { publish(req, res, true); });

  // The authorised user's own statuses, newest first.
  server.Get("/sina/statuses/user_timeline.json",
             [&world](const httplib::Request& req, httplib::Response& res) {
               if (!tokenValid(world, req)) return error(res, 403, "invalid_access_token", 21332);
               nlohmann::json statuses = nlohmann::json::array();
               std::lock_guard lock(world.mutex);
               // Only statuses from "sina" whose accountId is the emulated user's id are listed,
               // walking published from its end to its start.
               for (auto it = world.published.rbegin(); it != world.published.rend(); ++it)
                 if (it->service == "sina" && it->accountId == world.sinaUser.id)
                   statuses.push_back({{"text", it->text}, {"pic", it->withPicture}});
               res.set_content(nlohmann::json{{"statuses", statuses}}.dump(), "application/json");
             });

  postText(server, "/sina/friendships/create.json",
           [&world](const httplib::Request& req, httplib::Response& res) {
             if (!tokenValid(world, req)) return error(res, 403, "invalid_access_token", 21332);
             std::lock_guard lock(world.mutex);
             // A false result from recordFollow is answered as a repeated follow, with 403 and
             // code 20506.
             if (!world.recordFollow("sina", formValue(req, "uid").value_or(""))) {
               res.status = 403;
               res.set_content(R"({"error":"already followed","error_code":20506})", "application/json");
               return;
             }
             res.set_content(R"({"result":true})", "application/json");
           });
}

}  // namespace guide
