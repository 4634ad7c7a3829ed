/*
 * The base of the authorisation screens: a full-size web view and a centred spinner, started
 * shortly after load by the subclass's begin(). Every way out goes through finish, which runs
 * once. It stops the page, dismisses the modal screen and then tells onFinish whether an account
 * was bound.
 */
#include "screens/microblog/MicroblogAuthController.h"

#include "screens/microblog/MicroblogStyle.h"
#include "ui/Alert.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"

namespace wandora {

MicroblogAuthController::MicroblogAuthController(AppContext& app, std::string title, bool fromSettings)
    : app_(app), fromSettings_(fromSettings) {
  setTitle(title);
}

void MicroblogAuthController::present(ui::ViewController& opener,
                                      const std::shared_ptr<MicroblogAuthController>& screen) {
  auto nav = std::make_shared<ui::NavigationController>(screen);
  nav->navigationBar().setTintColor(microblog_style::kBrandColor);
  opener.presentModalViewController(nav, true);
}

void MicroblogAuthController::viewDidLoad() {
  auto root = view();
  web_ = std::make_shared<ui::WebView>(root->bounds());
  web_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  web_->scalesPageToFit = true;
  web_->setDelegate(this);
  root->addSubview(web_);
  spinner_ = std::make_shared<ui::ActivityIndicator>(ui::ActivityIndicatorStyle::Gray);
  spinner_->setCenter(ui::Point{root->bounds().midX(), root->bounds().midY()});
  root->addSubview(spinner_);

  // The back button closes the modal screen instead of popping it.
  ui::BackButton::install(*this, [this] { finish(false); });

  // The page is asked for a moment after the screen is up.
  showBusy(true);
  lifetime_.after(microblog_style::kAuthStartDelay, [this] { begin(); });
}

void MicroblogAuthController::load(const std::string& url) {
  web_->loadRequest(url, microblog_style::kAuthPageTimeout);
}

void MicroblogAuthController::showBusy(bool busy) {
  // Before viewDidLoad there is no spinner, and the call does nothing.
  if (!spinner_) return;
  if (busy)
    spinner_->startAnimating();
  else
    spinner_->stopAnimating();
}

void MicroblogAuthController::finish(bool bound) {
  // The back button and a failure can both reach finish; the flag makes the second call do
  // nothing, so onFinish runs at most once.
  if (finished_) return;
  finished_ = true;
  work_.cancel();
  if (web_) {
    // The delegate is cleared before stopping, so callbacks from the stopped load no longer reach
    // this screen.
    web_->setDelegate(nullptr);
    web_->stopLoading();
  }
  // onFinish is copied before dismissing, so the callback is kept to run after the dismissal.
  auto done = onFinish;
  // The screen may go with the dismissal; keep it until the opener is told.
  auto self = shared_from_this();
  dismissModalViewController(true);
  if (done) done(bound);
}

void MicroblogAuthController::failAndClose(const std::string& message) {
  ui::showMessage(microblog_style::kAlertTitle, message, microblog_style::kOk);
  finish(false);
}

}  // namespace wandora
