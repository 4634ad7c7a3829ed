/*
 * Shows a channel as one article on the note page. A channel passed in is shown at once. Given
 * only an id, viewDidLoad reads the channel on a worker. The article script runs only once both
 * the page load and the channel are ready, in whichever order they finish.
 */
#include "screens/guide/WDRCityIntroController.h"

#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "screens/common/LocalPage.h"
#include "screens/common/PageLinks.h"
#include "screens/common/PhoneDialer.h"
#include "screens/guide/GuideServices.h"
#include "ui/BackButton.h"
#include "ui/UINavgationBar_titleview.h"

namespace wandora {

WDRCityIntroController::WDRCityIntroController(WDRChannel channel) : channel_(std::move(channel)) {
  registerCommands();
}

// channelKnown_ starts false only here, which makes viewDidLoad fetch the channel.
WDRCityIntroController::WDRCityIntroController(AppContext& app, std::int32_t channelId)
    : app_(&app), channelId_(channelId), channelKnown_(false) {
  registerCommands();
}

void WDRCityIntroController::registerCommands() {
  // The page's telephone command asks before dialling the "phoneNo" parameter, and the link itself
  // is not followed.
  navigation_.on(WDRPageNavigation::kCallPhone, [](const WDRPageNavigation::Parameters& p) {
    askAndDial(WDRPageNavigation::text(p, "phoneNo"));
    return false;
  });
}

bool WDRCityIntroController::shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType type) {
  return pageShouldStartLoad(navigation_, url, type);
}

bool WDRCityIntroController::shouldStartFrameLoad(ui::WebView&, const std::string& url, ui::NavigationType) {
  return pageShouldStartFrameLoad(navigation_, url);
}

void WDRCityIntroController::viewDidLoad() {
  ui::BackButton::install(*this);
  web_ = std::make_shared<ui::WebView>(view()->bounds());
  web_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  web_->setDelegate(this);
  view()->addSubview(web_);
  loadLocalPage(*web_, kPage);
  // A channel given at construction needs no fetch; its article waits for didFinishLoad.
  if (channelKnown_) return;
  load_.run([get = app_->services<GuideServices>().channelById, id = channelId_] { return get(id); },
            [this](std::optional<WDRChannel> channel) {
              // An unknown channel shows the empty article.
              if (channel) channel_ = std::move(*channel);
              channelKnown_ = true;
              // The title is set again here because viewWillAppear ran before the name was known.
              ui::UINavgationBar_titleview::applyTitle(*this, channel_.name.value_or(""));
              showArticle();
            });
}

void WDRCityIntroController::viewWillAppear(bool animated) {
  FullScreenController::viewWillAppear(animated);
  ui::UINavgationBar_titleview::applyTitle(*this, channel_.name.value_or(""));
}

void WDRCityIntroController::didFinishLoad(ui::WebView& web) {
  quietPageScrolling(web);
  pageLoaded_ = true;
  showArticle();
}

void WDRCityIntroController::showArticle() {
  // Whichever of the page load and the channel fetch finishes second passes this check and shows
  // the article.
  if (!pageLoaded_ || !channelKnown_) return;
  web_->evaluateJavaScript(
      WDRPageScripts::call(WDRPageScripts::kGetNoteInfo, WDRPagePayloads::channelArticle(channel_.content)));
  // An article takes no comments: the shared page's comment form goes.
  web_->evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kHiddenCommentArea));
}

}  // namespace wandora
