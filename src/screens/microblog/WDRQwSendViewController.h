#pragma once

#include "screens/microblog/AuthorisedShareComposer.h"

namespace wandora {

// "腾讯微博分享": the Tencent share. Without a bound account the Tencent
// authorisation is presented first (leaving it leaves this screen too);
// once bound the topic is fetched. The send publishes with the kept token;
// the service's refusal is told as a failure, and a token the service no
// longer takes sends the user to the authorisation again.
class WDRQwSendViewController : public AuthorisedShareComposer {
 public:
  static constexpr const char* kSent = "发送成功";

  WDRQwSendViewController(AppContext& app, const ShareArguments& args);

 protected:
  void send() override;
  bool accountBound() const override;
  std::shared_ptr<MicroblogAuthController> makeAuthorisation() override;
  // Bound, the screen fetches the topic.
  void appearedBound() override { fetchTopic(); }
  void authorised() override { fetchTopic(); }

 private:
  void publish();
};

}  // namespace wandora
