#pragma once

#include <memory>

#include "screens/microblog/MicroblogAuthController.h"
#include "screens/microblog/ShareComposerController.h"

namespace wandora {

// The share screens of the services whose account is bound by an
// authorisation screen of their own (Tencent, NetEase). Appearing without a
// bound account, the screen presents the authorisation; leaving it without
// binding leaves the share too. A token the service no longer takes starts
// the authorisation again (authorise()).
class AuthorisedShareComposer : public ShareComposerController {
 public:
  using ShareComposerController::ShareComposerController;

  void viewDidAppear(bool animated) override;

 protected:
  // Whether an account is bound to share with.
  virtual bool accountBound() const = 0;
  // The service's authorisation screen.
  virtual std::shared_ptr<MicroblogAuthController> makeAuthorisation() = 0;
  // What the screen does when it appears with an account bound.
  virtual void appearedBound() = 0;
  // What it does once the authorisation has bound an account.
  virtual void authorised() {}

  void authorise();

 private:
  bool authorising_ = false;
};

}  // namespace wandora
