/*
 * Shows one personal travel note, passed in as a string, in a local web page whose link requests
 * go to the shared page-link functions.
 */
#include "screens/member/WDRPersonalTravelNoteInfoController.h"

#include "pages/WDRPageScripts.h"
#include "screens/common/LocalPage.h"
#include "screens/common/PageLinks.h"
#include "ui/BackButton.h"

namespace wandora {

WDRPersonalTravelNoteInfoController::WDRPersonalTravelNoteInfoController(std::string noteInfo)
    : noteInfo_(std::move(noteInfo)) {
  setTitle("个人游记");
}

void WDRPersonalTravelNoteInfoController::viewDidLoad() {
  ui::BackButton::install(*this);
  web_ = std::make_shared<ui::WebView>(view()->bounds());
  web_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  web_->setDelegate(this);
  view()->addSubview(web_);
  loadLocalPage(*web_, "personal_note_info.html");
}

bool WDRPersonalTravelNoteInfoController::shouldStartLoad(ui::WebView&, const std::string& url,
                                                          ui::NavigationType type) {
  return pageShouldStartLoad(navigation_, url, type);
}

bool WDRPersonalTravelNoteInfoController::shouldStartFrameLoad(ui::WebView&, const std::string& url,
                                                               ui::NavigationType) {
  return pageShouldStartFrameLoad(navigation_, url);
}

void WDRPersonalTravelNoteInfoController::didFinishLoad(ui::WebView& web) {
  quietPageScrolling(web);
  // The note string reaches the page as given, without the stringFixed formatting the guide detail
  // applies, and only after the page has loaded.
  web.evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kGetNoteInfo, noteInfo_));
  // The comment area is always hidden, and this screen has no flags for favourites or sharing.
  web.evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kHiddenCommentArea));
}

}  // namespace wandora
