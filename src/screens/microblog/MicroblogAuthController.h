#pragma once

#include <functional>
#include <memory>
#include <string>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "ui/ActivityIndicator.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

namespace wandora {

class AppContext;

// What the authorisation screens of the three services share: a web view
// under a navigation bar with the service's title and a back button, a
// spinner while a page loads (the back button stays usable), and the end of
// the screen: it closes itself and tells its opener whether an account was
// bound. Presented modally in a navigation controller of its own.
class MicroblogAuthController : public ui::ViewController, protected ui::WebViewDelegate {
 public:
  // Runs once when the screen closes: true when an account was bound, false
  // when the user left or the binding failed.
  std::function<void(bool bound)> onFinish;
  // When set, a log-in the service refused or that failed is told through it
  // (with the service's error code, 0 when it gave none) instead of the
  // screen's own message; it runs after onFinish.
  std::function<void(int code)> onRefused;

  MicroblogAuthController(AppContext& app, std::string title, bool fromSettings);

  void viewDidLoad() override;
  bool fromSettings() const { return fromSettings_; }

  // Presents the screen over `opener` in a navigation controller of its own.
  static void present(ui::ViewController& opener, const std::shared_ptr<MicroblogAuthController>& screen);

 protected:
  // Starts the service's authorisation (a request token, then its page).
  virtual void begin() = 0;

  void load(const std::string& url);
  void finish(bool bound);
  // Tells the user the binding failed (title "温馨提示") and closes.
  void failAndClose(const std::string& message);
  void showBusy(bool busy);

  void didStartLoad(ui::WebView&) override { showBusy(true); }
  // A refused answer ends the page's load too; the spinner stays while the
  // answer is traded for a token.
  void didFinishLoad(ui::WebView&) override { showBusy(exchanging_); }
  void didFailLoad(ui::WebView&, const std::string&) override { showBusy(exchanging_); }

  AppContext& app_;
  ScreenLifetime lifetime_;
  BackgroundWork work_{lifetime_};
  std::shared_ptr<ui::WebView> web_;
  // The service's answer was caught and is being completed; later answers
  // are refused.
  bool exchanging_ = false;

 private:
  bool fromSettings_;
  bool finished_ = false;
  std::shared_ptr<ui::ActivityIndicator> spinner_;
};

}  // namespace wandora
