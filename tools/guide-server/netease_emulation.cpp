// Emulation of the NetEase microblog open interface under "/netease/":
// OAuth 1.0 with a PIN shown at the end of the authorisation page, account
// look-up, follow, publish and picture upload.
#include <nlohmann/json.hpp>

#include "MicroblogWorld.h"

namespace guide {
namespace {

// Answers a failed OAuth signature check with 401 and a fixed JSON error. It returns void, so
// handlers can end with `return refuseSignature(res)`.
void refuseSignature(httplib::Response& response) {
  response.status = 401;
  response.set_content(R"({"error":"signature_invalid","error_code":401})", "application/json");
}

}  // namespace

void mountNetEaseEmulation(httplib::Server& server, MicroblogWorld& world) {
  server.Get("/netease/oauth/request_token", [&world](const httplib::Request& req, httplib::Response& res) {
    // The request must carry a valid signature for the NetEase application. The issued request
    // token's answer() then becomes the plain-text body.
    if (!world.verify(req, world.netEaseApp, "", false, false)) return refuseSignature(res);
    res.set_content(world.issueRequestToken("netease", 'n').answer(), "text/plain");
  });

  server.Get("/netease/oauth/authorize", [&world](const httplib::Request& req, httplib::Response& res) {
    auto token = req.get_param_value("oauth_token");
    std::lock_guard lock(world.mutex);
    // The page is served only when client_type is "mobile" and the request token is still held in
    // requestTokens. The shared world mutex is held because other handlers change that map.
    if (req.get_param_value("client_type") != "mobile" || !world.requestTokens.count(token)) {
      res.status = 400;
      res.set_content("<html><body>invalid request</body></html>", "text/html; charset=utf-8");
      return;
    }
    // The grant link carries the request token unchanged, so the grant handler finds the same
    // requestTokens entry.
    res.set_content(
        "<html><body><p>授权 漫途客 使用你的网易微博帐号</p><a id=\"grant\" "
        "href=\"/netease/oauth/authorize/grant?oauth_token=" +
            token + "\">授权</a></body></html>",
        "text/html; charset=utf-8");
  });

  // After the grant the page ends with the PIN the client reads off its text.
  server.Get("/netease/oauth/authorize/grant", [&world](const httplib::Request& req, httplib::Response& res) {
    auto token = req.get_param_value("oauth_token");
    std::lock_guard lock(world.mutex);
    auto it = world.requestTokens.find(token);
    if (it == world.requestTokens.end()) {
      res.status = 400;
      return;
    }
    std::string pin;
    // The PIN is built from the first seven characters of a fresh token, each turned into a digit
    // by its char value modulo 10. For example, 'a' (97) gives '7' and '3' (51) gives '1', so the
    // PIN has at most seven digits.
    for (char c : world.newToken("").substr(0, 7))
      pin += static_cast<char>('0' + (c % 10));
    // The PIN is kept as the request token's verifier. The access_token route hands the client's
    // oauth_verifier to issueAccessToken, which checks it.
    it->second.verifier = pin;
    res.set_content("<html><body>授权成功，请在应用中输入授权码：" + pin + "</body></html>",
                    "text/html; charset=utf-8");
  });

  server.Get("/netease/oauth/access_token", [&world](const httplib::Request& req, httplib::Response& res) {
    auto oauth = world.verify(req, world.netEaseApp, "", true, true);
    if (!oauth) return refuseSignature(res);
    auto token = *oauthValue(*oauth, "oauth_token");
    // A missing oauth_verifier becomes the empty string rather than a separate refusal.
    auto verifier = oauthValue(*oauth, "oauth_verifier").value_or("");
    auto access = world.issueAccessToken(token, verifier, 'n');
    // An empty result means issueAccessToken refused the token and verifier pair, which is
    // reported as pin_invalid.
    if (!access) {
      res.status = 401;
      res.set_content(R"({"error":"pin_invalid","error_code":401})", "application/json");
      return;
    }
    res.set_content(access->answer(), "text/plain");
  });

  server.Get("/netease/account/verify_credentials.json",
             [&world](const httplib::Request& req, httplib::Response& res) {
               if (!world.verify(req, world.netEaseApp, "", true, false)) return refuseSignature(res);
               // The answer always describes the one fixed netEaseUser, whatever account the token
               // belongs to.
               nlohmann::json answer = {{"id", world.netEaseUser.id},
                                        {"screen_name", world.netEaseUser.name},
                                        {"name", world.netEaseUser.nick}};
               res.set_content(answer.dump(), "application/json");
             });

  postText(server, "/netease/friendships/create.json",
           [&world](const httplib::Request& req, httplib::Response& res) {
             if (!world.verify(req, world.netEaseApp, "", true, false)) return refuseSignature(res);
             std::lock_guard lock(world.mutex);
             // The result of recordFollow is ignored, so following the same user again still
             // answers {"result":true}.
             world.recordFollow("netease", formValue(req, "user_id").value_or(""));
             res.set_content(R"({"result":true})", "application/json");
           });

  postText(server, "/netease/statuses/update.json",
           [&world](const httplib::Request& req, httplib::Response& res) {
             if (!world.verify(req, world.netEaseApp, "", true, false)) return refuseSignature(res);
             auto text = formValue(req, "status").value_or("");
             std::lock_guard lock(world.mutex);
             // Only earlier "netease" statuses with identical text count as repeats; the same text
             // published on another service is accepted.
             for (const auto& status : world.published) {
               if (status.service == "netease" && status.text == text) {
                 res.status = 400;
                 res.set_content(R"({"error":"repeated content","error_code":40025})", "application/json");
                 return;
               }
             }
             // A picture is attached by putting the URL returned from upload.json into the text,
             // so the flag is set when that image path appears.
             bool withPicture = text.find("/netease/images/") != std::string::npos;
             world.recordPublished({"netease", world.netEaseUser.id, text, withPicture});
             // The id is the count of all published statuses across every service, after this one
             // is added. With two already stored, this status gets "3".
             nlohmann::json answer = {{"id", std::to_string(world.published.size())}, {"text", text}};
             res.set_content(answer.dump(), "application/json");
           });

  postText(
      server, "/netease/statuses/upload.json", [&world](const httplib::Request& req, httplib::Response& res) {
        if (!world.verify(req, world.netEaseApp, "", true, false)) return refuseSignature(res);
        // The picture must arrive as the multipart part "pic"; without it nothing is stored.
        if (!req.has_file("pic")) {
          res.status = 400;
          res.set_content(R"({"error":"no picture","error_code":40013})", "application/json");
          return;
        }
        std::lock_guard lock(world.mutex);
        auto number = world.recordUpload(req.get_file_value("pic").content);
        // The URL uses the request's Host header, so it points back at whatever address the client
        // used. The number is what the image route below resolves.
        auto url =
            "http://" + req.get_header_value("Host") + "/netease/images/" + std::to_string(number) + ".jpg";
        res.set_content(nlohmann::json{{"upload_image_url", url}}.dump(), "application/json");
      });

  server.Get(R"(/netease/images/(\d+)\.jpg)", [&world](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(world.mutex);
    auto index = std::stoul(req.matches[1].str());
    // Image numbers map to uploadedPictures[number - 1]. With two uploads, 1.jpg and 2.jpg are
    // served, while 0.jpg and 3.jpg get 404.
    if (index == 0 || index > world.uploadedPictures.size()) {
      res.status = 404;
      return;
    }
    res.set_content(world.uploadedPictures[index - 1], "image/jpeg");
  });
}

}  // namespace guide
