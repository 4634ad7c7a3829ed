#include "screens/guide/WDRSpecMesInfoController.h"

#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "screens/common/LocalPage.h"
#include "screens/common/PhoneDialer.h"
#include "screens/guide/GuidePageValues.h"
#include "ui/BackButton.h"

namespace wandora {

WDRSpecMesInfoController::WDRSpecMesInfoController(std::optional<WDRSpecMes> specMes)
    : specMes_(std::move(specMes)) {
  navigation_.on(WDRPageNavigation::kCallPhone, [](const WDRPageNavigation::Parameters& parameters) {
    if (auto number = parameters.find("phoneNo"); number != parameters.end()) askAndDial(number->second);
    return false;
  });
}

void WDRSpecMesInfoController::viewDidLoad() {
  ui::BackButton::install(*this);
  web_ = std::make_shared<ui::WebView>(view()->bounds());
  web_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  web_->setDelegate(this);
  view()->addSubview(web_);
  loadLocalPage(*web_, kPage);
}

bool WDRSpecMesInfoController::shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType) {
  return navigation_.shouldStartLoad(url);
}

void WDRSpecMesInfoController::didFinishLoad(ui::WebView& web) {
  std::optional<WDRPageSpecMes> page;
  if (specMes_) page = toPageSpecMes(*specMes_);
  web.evaluateJavaScript(
      WDRPageScripts::call(WDRPageScripts::kShowSMInfo, WDRPagePayloads::specMesDetail(page)));
}

}  // namespace wandora
