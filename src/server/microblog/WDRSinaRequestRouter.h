#pragma once

#include <functional>
#include <map>
#include <string>

#include "server/microblog/WDRMicroblogResult.h"

namespace wandora {

// Sina requests carry a label chosen by whoever starts them; the answer comes
// back with that label and goes to the handlers registered for it, so one
// screen can tell its profile look-up from its share or its follow.
class WDRSinaRequestRouter {
 public:
  static constexpr const char* kUserInfo = "requestUserInfoById";
  static constexpr const char* kSend = "sendAction";
  static constexpr const char* kFollow = "WEIBO_ACTION_NAME_FOLLOW";
  static constexpr const char* kContent = "WEIBO_ACTION_NAME_CONTENT";

  using Handler = std::function<void(const WDRMicroblogResult&)>;
  struct Handlers {
    Handler succeeded;
    Handler failed;
  };

  // Replaces the handlers of a label.
  void on(const std::string& label, Handlers handlers);

  // A request succeeded when the service accepted it and answered with a
  // result object; anything else is a failure.
  static bool succeeded(const WDRMicroblogResult& result);

  // Hands the answer of a request made under `label` to its handlers. False
  // when no handler takes that label (the answer is dropped).
  bool deliver(const std::string& label, const WDRMicroblogResult& result) const;

 private:
  std::map<std::string, Handlers> handlers_;
};

}  // namespace wandora
