#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pages/WDRPageNavigation.h"
#include "screens/channels/HotspotCommentArea.h"
#include "screens/common/AudioPlayerBar.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/PageComments.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/common/ShareMenu.h"
#include "screens/common/WDRButtomView.h"
#include "store/records/WDRHotspot.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

namespace wandora {

class AppContext;

// One hotspot in detail (with the page bridge): its
// pictures, its facts, the page "hotspot_info.html" (offline
// "off_hotspot_info.html") with the comments and the commands the page
// sends, and the action bar.
class WDRHotspotsInfoViewController : public ui::ViewController,
                                      private ui::WebViewDelegate,
                                      private WDRButtomViewDelegate {
 public:
  static constexpr const char* kOnlinePage = "hotspot_info.html";
  static constexpr const char* kOfflinePage = "off_hotspot_info.html";

  WDRHotspotsInfoViewController(AppContext& app, const HotspotArguments& args);
  ~WDRHotspotsInfoViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // The telephone the call button dials: the hotspot's, or the service
  // number when it has none of two characters or more.
  static std::string telephoneOf(const WDRHotspot& hotspot);
  // The action bar's titles for a hotspot with or without audio, opened
  // from favourites or not.
  static std::vector<std::string> barTitles(bool audio, bool isFavor);

 private:
  void buildPictures(double& y);
  void buildFacts(double& y);
  void buildBar();
  void buildTabs(double& y);
  void showCommentTab(bool comments);
  void fetchNativeComments();
  void publishNativeComment(const std::string& text, int stars);
  void playCommentary(const std::string& file);
  void slideContent(double by);
  void layoutContent();
  void liftComments(double keyboardHeight);
  void registerCommands();
  void fetchComments(int page);
  void sendComment(const std::string& content, int level);
  void sendSupplement(const std::string& content);
  void askToLogIn(const std::string& message);
  void openHotspotScreen(const char* screen, std::int32_t hotspotId, bool needsNetwork);

  bool shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType type) override;
  bool shouldStartFrameLoad(ui::WebView&, const std::string& url, ui::NavigationType) override;
  void didFinishLoad(ui::WebView&) override;

  void toNavMap() override;
  void showPlayerView() override;
  void putInHouse(ui::Button& button) override;
  void shareMicBo() override;
  void showHotspotMap() override;

  AppContext& app_;
  WDRHotspot hotspot_;
  bool isFavor_;
  ScreenLifetime lifetime_;
  PageComments comments_{lifetime_};
  BackgroundWork send_{lifetime_};
  // Supplements have a work of their own: a comment's answer arriving after
  // a supplement was sent is still handled.
  BackgroundWork supplement_{lifetime_};
  BackgroundWork lookup_{lifetime_};
  BackgroundWork native_{lifetime_};
  BackgroundWork house_{lifetime_};
  BackgroundWork audio_{lifetime_};
  WDRPageNavigation navigation_{WDRPageNavigation::Screen::HotspotDetail};
  int memberID_ = 0;
  bool playSed_ = false;
  // Whether the online page (the one with the comment list) was loaded.
  bool onlinePage_ = false;
  std::shared_ptr<ui::WebView> web_;
  std::shared_ptr<WDRButtomView> bar_;
  ShareMenu shareMenu_;
  std::shared_ptr<ui::Button> detailsTab_, commentsTab_;
  std::shared_ptr<HotspotCommentArea> commentArea_;
  std::shared_ptr<AudioPlayerBar> player_;
  double slid_ = 0;
  double headerHeight_ = 0;
  std::vector<std::shared_ptr<ui::View>> header_;
};

}  // namespace wandora
