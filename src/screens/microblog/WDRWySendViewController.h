#pragma once

#include "screens/microblog/AuthorisedShareComposer.h"

namespace wandora {

// "网易微博分享": the NetEase share. Without a kept token the NetEase
// authorisation is presented (leaving it leaves this screen too). The send
// refuses the last shared text again before any request, uploads the
// picture first when there is one, and keeps the text once the service took
// it. A refusal is told as a failure; a token the service no longer takes is
// forgotten and the authorisation starts again.
class WDRWySendViewController : public AuthorisedShareComposer {
 public:
  static constexpr const char* kSent = "分享成功";
  static constexpr const char* kRepeated = "请不要发送重复内容";

  WDRWySendViewController(AppContext& app, const ShareArguments& args);
  void viewDidLoad() override;

 protected:
  void send() override;
  bool accountBound() const override;
  std::shared_ptr<MicroblogAuthController> makeAuthorisation() override;
  // Bound, the text is ready to be typed.
  void appearedBound() override { textView_->becomeFirstResponder(); }

 private:
  void publish();
};

}  // namespace wandora
