#include "screens/guide/WDRCityIntroController.h"

#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "screens/common/LocalPage.h"
#include "ui/BackButton.h"
#include "ui/UINavgationBar_titleview.h"

namespace wandora {

WDRCityIntroController::WDRCityIntroController(WDRChannel channel) : channel_(std::move(channel)) {}

void WDRCityIntroController::viewDidLoad() {
  ui::BackButton::install(*this);
  ui::UINavgationBar_titleview::applyTitle(*this, channel_.name.value_or(""));
  web_ = std::make_shared<ui::WebView>(view()->bounds());
  web_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  web_->setDelegate(this);
  view()->addSubview(web_);
  loadLocalPage(*web_, kPage);
}

void WDRCityIntroController::didFinishLoad(ui::WebView& web) {
  web.evaluateJavaScript(
      WDRPageScripts::call(WDRPageScripts::kGetNoteInfo, WDRPagePayloads::channelArticle(channel_.content)));
}

}  // namespace wandora
