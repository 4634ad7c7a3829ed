#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pages/WDRPageNavigation.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/PageComments.h"
#include "screens/common/PageForms.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/common/ShareMenu.h"
#include "screens/common/WDRButtomView.h"
#include "store/records/WDRNote.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

namespace wandora {

class AppContext;

// A guide note with pictures (picture note detail): its pictures
// with a page indicator, the facts of its hotspot or its introduction, the
// page "note_info.html" with the note's comments (comment type 1) and the
// action bar acting on the note.
class WDRScenicSpotsInfoController : public ui::ViewController,
                                     private ui::WebViewDelegate,
                                     private ui::ScrollViewDelegate,
                                     private WDRButtomViewDelegate {
 public:
  static constexpr const char* kPage = "note_info.html";

  WDRScenicSpotsInfoController(AppContext& app, const NoteArguments& args);
  ~WDRScenicSpotsInfoController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  void buildPictures(double& y);
  void showFacts(const std::optional<WDRHotspot>& hotspot);
  void registerCommands();
  void fetchComments(int page);
  bool sendComment(const std::string& content, int level);
  bool sendSupplement(const std::string& content);
  NotePageForm noteForm();
  void openHotspot(const char* screen, std::int32_t hotspotId, bool needsNetwork);

  bool shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType type) override;
  bool shouldStartFrameLoad(ui::WebView&, const std::string& url, ui::NavigationType) override;
  void didFinishLoad(ui::WebView&) override;
  void toNavMap() override;
  void showHotspotMap() override;
  void putInHouse(ui::Button& button) override;
  void shareMicBo() override;

  AppContext& app_;
  WDRNote note_;
  ScreenLifetime lifetime_;
  PageComments comments_{lifetime_};
  BackgroundWork send_{lifetime_};
  // Supplements have a work of their own: a comment's answer arriving after
  // a supplement was sent is still handled.
  BackgroundWork supplement_{lifetime_};
  BackgroundWork lookup_{lifetime_};
  BackgroundWork house_{lifetime_};
  WDRPageNavigation navigation_{WDRPageNavigation::Screen::PictureNoteDetail};
  int memberID_ = 0;
  std::string telephone_;
  // The picture strip's page indicator follows the picture shown.
  void scrollViewDidEndDecelerating(ui::ScrollView& strip) override;
  std::shared_ptr<ui::ScrollView> pictureStrip_;
  std::vector<std::shared_ptr<ui::ImageView>> pictureDots_;
  std::shared_ptr<ui::Label> facts_, address_;
  std::shared_ptr<ui::Button> call_;
  std::shared_ptr<ui::WebView> web_;
  std::shared_ptr<WDRButtomView> bar_;
  ShareMenu shareMenu_;
};

}  // namespace wandora
