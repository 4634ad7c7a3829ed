#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "pages/WDRPageNavigation.h"
#include "screens/common/AppContext.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "server/WDRSpecMes.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

namespace wandora {

// One special message on its page. Telephone buttons in it dial after
// asking; its place buttons show a hotspot on the map or navigate to it.
class WDRSpecMesInfoController : public ui::ViewController, private ui::WebViewDelegate {
 public:
  static constexpr const char* kPage = "spec_mes_info.html";

  WDRSpecMesInfoController(AppContext& app, std::optional<WDRSpecMes> specMes);
  void setSpecMes(std::optional<WDRSpecMes> specMes) { specMes_ = std::move(specMes); }
  void viewDidLoad() override;

 private:
  bool shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType type) override;
  bool shouldStartFrameLoad(ui::WebView&, const std::string& url, ui::NavigationType) override;
  void didFinishLoad(ui::WebView&) override;
  // Looks the hotspot up off the interface thread and pushes `screen` with it.
  void openHotspot(const char* screen, std::int32_t hotspotId);

  AppContext& app_;
  std::optional<WDRSpecMes> specMes_;
  std::shared_ptr<ui::WebView> web_;
  WDRPageNavigation navigation_{WDRPageNavigation::Screen::SpecMesDetail};
  ScreenLifetime lifetime_;
  BackgroundWork lookup_{lifetime_};
};

}  // namespace wandora
