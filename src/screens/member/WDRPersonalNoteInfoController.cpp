/*
 * Shows one personal guide in a local web page. The page loads in viewDidLoad, and link requests
 * go to the shared page-link functions with this screen's navigation tag. Once the page has
 * loaded, scripts pass in the note's content and hide the comment area and, if flagged, favourites
 * and sharing.
 */
#include "screens/member/WDRPersonalNoteInfoController.h"

#include "pages/WDRFormatter.h"
#include "pages/WDRPageScripts.h"
#include "screens/common/LocalPage.h"
#include "screens/common/PageLinks.h"
#include "ui/BackButton.h"

namespace wandora {

WDRPersonalNoteInfoController::WDRPersonalNoteInfoController(WDRPersonalNote personalNote)
    : personalNote_(std::move(personalNote)) {
  setTitle(personalNote_.title.value_or(""));
}

void WDRPersonalNoteInfoController::viewDidLoad() {
  ui::BackButton::install(*this);
  web_ = std::make_shared<ui::WebView>(view()->bounds());
  web_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  web_->setDelegate(this);
  view()->addSubview(web_);
  loadLocalPage(*web_, "note_info.html");
}

bool WDRPersonalNoteInfoController::shouldStartLoad(ui::WebView&, const std::string& url,
                                                    ui::NavigationType type) {
  return pageShouldStartLoad(navigation_, url, type);
}

bool WDRPersonalNoteInfoController::shouldStartFrameLoad(ui::WebView&, const std::string& url,
                                                         ui::NavigationType) {
  return pageShouldStartFrameLoad(navigation_, url);
}

void WDRPersonalNoteInfoController::didFinishLoad(ui::WebView& web) {
  quietPageScrolling(web);
  // A missing content is passed to stringFixed as nullopt.
  const std::optional<std::string> content =
      personalNote_.content ? std::optional<std::string>(*personalNote_.content) : std::nullopt;
  web.evaluateJavaScript(
      WDRPageScripts::call(WDRPageScripts::kGetNoteInfo, WDRFormatter::stringFixed(content)));
  web.evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kHiddenCommentArea));
  // The flags are read only here, after the page has loaded, so changing them later has no effect
  // on a shown page.
  if (isFavHidden) web.evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kFavorHidden));
  if (isShareHidden) web.evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kShareHidden));
}

}  // namespace wandora
