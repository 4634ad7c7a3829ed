#pragma once

#include "screens/microblog/ShareComposerController.h"
#include "screens/microblog/SinaBinding.h"

namespace wandora {

// "新浪微博分享": the Sina share. Without a logged-in account the send starts
// the log-in (and the binding) and sends nothing; the user sends again.
// With a topic the share is reported to the guide server first, under the
// account's stored name (a logged-in account without one is bound first). The
// service's answer decides what the user is told: sent, refused ("微博内容重
// 复！"), no answer (nothing lost, the screen stays), or a token that is no
// longer valid (forgotten, and the log-in starts again).
class WDRSinaSendViewController : public ShareComposerController {
 public:
  static constexpr const char* kSent = "微博发送成功！";
  static constexpr const char* kRefused = "微博内容重复！";

  WDRSinaSendViewController(AppContext& app, const ShareArguments& args);
  void viewDidLoad() override;

 protected:
  void send() override;

 private:
  void logIn();
  // Reports the share with a topic, then posts it.
  void report();
  void update();

  SinaBinding binding_{app_, lifetime_};
};

}  // namespace wandora
