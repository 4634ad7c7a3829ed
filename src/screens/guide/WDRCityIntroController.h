#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pages/WDRPageNavigation.h"
#include "screens/common/AppContext.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "store/records/WDRChannel.h"
#include "ui/FullScreenController.h"
#include "ui/WebView.h"

namespace wandora {

// A channel shown as one article on the note page. Its telephone buttons
// dial after asking; every other navigation of it is allowed. Openers that
// hold only the channel's identifier (the channel grid, favourites) have it
// read from the store on a worker; the article is shown once the page and the
// channel are both there.
class WDRCityIntroController : public ui::FullScreenController, private ui::WebViewDelegate {
 public:
  static constexpr const char* kPage = "note_info.html";

  explicit WDRCityIntroController(WDRChannel channel);
  WDRCityIntroController(AppContext& app, std::int32_t channelId);
  void setChannel(WDRChannel channel) { channel_ = std::move(channel); }
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  bool shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType type) override;
  bool shouldStartFrameLoad(ui::WebView&, const std::string& url, ui::NavigationType) override;
  void didFinishLoad(ui::WebView&) override;
  void showArticle();
  void registerCommands();

  AppContext* app_ = nullptr;
  std::int32_t channelId_ = 0;
  bool channelKnown_ = true;
  bool pageLoaded_ = false;
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
  WDRChannel channel_;
  std::shared_ptr<ui::WebView> web_;
  WDRPageNavigation navigation_{WDRPageNavigation::Screen::ChannelArticle};
};

}  // namespace wandora
