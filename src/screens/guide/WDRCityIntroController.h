#pragma once

#include <memory>

#include "store/records/WDRChannel.h"
#include "ui/FullScreenController.h"
#include "ui/WebView.h"

namespace wandora {

// A channel shown as one article on the note page. Its page sends no
// commands, so every navigation of it is allowed.
class WDRCityIntroController : public ui::FullScreenController, private ui::WebViewDelegate {
 public:
  static constexpr const char* kPage = "note_info.html";

  explicit WDRCityIntroController(WDRChannel channel);
  void setChannel(WDRChannel channel) { channel_ = std::move(channel); }
  void viewDidLoad() override;

 private:
  void didFinishLoad(ui::WebView&) override;

  WDRChannel channel_;
  std::shared_ptr<ui::WebView> web_;
};

}  // namespace wandora
