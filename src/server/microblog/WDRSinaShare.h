#pragma once

#include <functional>
#include <optional>
#include <string>

#include "server/WDRGambit.h"
#include "server/microblog/WDRSinaRequestRouter.h"
#include "server/microblog/WDRSinaWeibo.h"

namespace wandora {

// The Sina share behind the share screen's send button: whether it needs a
// log-in first, the topic report to the guide server, the text that goes to
// the service, and what the screen tells the user about the answer.
class WDRSinaShare {
 public:
  static constexpr const char* kMention = "@漫途客官方";

  // What the send button led to.
  enum class Step {
    kLogIn,         // no authorised account: the screen starts the log-in, nothing is sent
    kTopicRefused,  // the guide server refused or did not answer the topic report: nothing is sent
    kSent,          // the status went to the service; its answer was routed as "sendAction"
  };

  // What the screen shows: an alert (title may be empty) and whether it then
  // leaves the share screen.
  struct Notice {
    std::string title;
    std::string message;
    bool goBack = false;
  };

  // The text the service receives: without a topic the typed text, a space
  // and the mention; with a topic the mention follows the text directly.
  static std::string serviceText(const std::string& text, const WDRGambit& gambit);

  // The send button (blocking; run it on a worker thread). With a topic the
  // share is first reported to the guide server (microblog type 1, the
  // stored Sina name, the text as typed, the topic token); only an allowing
  // status lets the status go to the service. The service's answer is
  // delivered through `router` under "sendAction".
  static Step send(WDRSinaWeibo& client, const WDRSinaRequestRouter& router, const std::string& text,
                   const std::optional<std::string>& picture, const WDRGambit& gambit);

  // Registers the share screen's handling of "sendAction" answers: `show`
  // receives the notice for a delivered or a refused status.
  static void routeSendAnswers(WDRSinaRequestRouter& router, const std::function<void(const Notice&)>& show);
  static Notice sendNotice(bool succeeded);
  // The notice when the topic report did not allow the share.
  static Notice topicRefusedNotice();
};

}  // namespace wandora
