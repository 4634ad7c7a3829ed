#pragma once

#include <memory>
#include <optional>

#include "pages/WDRPageNavigation.h"
#include "server/WDRSpecMes.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

namespace wandora {

// One special message on its page; telephone buttons in it dial after asking.
class WDRSpecMesInfoController : public ui::ViewController, private ui::WebViewDelegate {
 public:
  static constexpr const char* kPage = "spec_mes_info.html";

  explicit WDRSpecMesInfoController(std::optional<WDRSpecMes> specMes);
  void setSpecMes(std::optional<WDRSpecMes> specMes) { specMes_ = std::move(specMes); }
  void viewDidLoad() override;

 private:
  bool shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType) override;
  void didFinishLoad(ui::WebView&) override;

  std::optional<WDRSpecMes> specMes_;
  std::shared_ptr<ui::WebView> web_;
  WDRPageNavigation navigation_{WDRPageNavigation::Screen::SpecMesDetail};
};

}  // namespace wandora
