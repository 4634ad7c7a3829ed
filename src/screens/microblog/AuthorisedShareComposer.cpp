/*
 * Checks on each appearance whether an account is bound: if not, it presents the service's
 * authorisation, and if so, it runs appearedBound.
 */
#include "screens/microblog/AuthorisedShareComposer.h"

namespace wandora {

void AuthorisedShareComposer::viewDidAppear(bool animated) {
  ShareComposerController::viewDidAppear(animated);
  // While an authorisation is open, appearing again does nothing, so it is never presented twice.
  if (authorising_) return;
  if (!accountBound()) return authorise();
  appearedBound();
}

void AuthorisedShareComposer::authorise() {
  authorising_ = true;
  auto auth = makeAuthorisation();
  // The alive flag drops the answer if this screen is gone by the time the authorisation ends.
  auth->onFinish = [this, alive = lifetime_.aliveFlag()](bool bound) {
    if (alive.expired()) return;
    authorising_ = false;
    // Leaving the authorisation leaves the share too.
    if (!bound) return goBack();
    authorised();
  };
  MicroblogAuthController::present(*this, auth);
}

}  // namespace wandora
