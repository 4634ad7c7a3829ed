#pragma once

#include <optional>
#include <string>

#include "screens/microblog/MicroblogAuthController.h"
#include "server/microblog/WDRNetEaseWeibo.h"

namespace wandora {

// NetEase authorisation: a request token, then the service's authorisation
// page. After each page has loaded its text is read; a page ending in a PIN
// of 7 or 8 digits completes the binding (token kept under blog 0, name and
// identifier stored, the guide's account followed) and closes the screen.
class WDRWyViewController : public MicroblogAuthController {
 public:
  // `isWeoboLogin`: opened from the settings screen.
  WDRWyViewController(AppContext& app, bool isWeoboLogin);

  static constexpr const char* kPageTextScript = "document.body ? document.body.innerText : ''";

 protected:
  void begin() override;
  void didFinishLoad(ui::WebView& web) override;

 private:
  std::optional<WDRNetEaseWeibo::Token> requestToken_;
};

}  // namespace wandora
