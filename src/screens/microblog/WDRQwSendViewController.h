#pragma once

#include "screens/microblog/ShareComposerController.h"

namespace wandora {

// "腾讯微博分享": the Tencent share. Without a bound account the Tencent
// authorisation is presented first (leaving it leaves this screen too);
// once bound the topic is fetched. The send publishes with the kept token;
// the service's refusal is told as a failure, and a token the service no
// longer takes sends the user to the authorisation again.
class WDRQwSendViewController : public ShareComposerController {
 public:
  static constexpr const char* kSent = "发送成功";

  WDRQwSendViewController(AppContext& app, const ShareArguments& args);
  void viewDidAppear(bool animated) override;

 protected:
  void send() override;

 private:
  void authorise();
  void publish();

  bool authorising_ = false;
};

}  // namespace wandora
