#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pages/WDRPageNavigation.h"
#include "screens/common/AppContext.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/PageComments.h"
#include "screens/common/PageForms.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/common/WDRButtomView.h"
#include "store/records/WDRNote.h"
#include "ui/CoverFlow.h"
#include "ui/FullScreenController.h"
#include "ui/WebView.h"

namespace wandora {

// A guide note: its text on "note_info.html", or, for a note with pictures,
// a cover-flow strip of them above "img_info.html" showing the chosen
// picture's text; comments below when online, with the page's commands
// (comments, supplements, telephone, map, route). Tapping the front picture
// opens the photo viewer on it. An action bar at the bottom offers route,
// map, favourite and share; while the page's comment field has the keyboard,
// the note slides up so the field stays in sight.
class WDRNoteMoreImgViewController : public ui::FullScreenController,
                                     private ui::WebViewDelegate,
                                     private ui::CoverFlowDelegate,
                                     private WDRButtomViewDelegate {
 public:
  static constexpr const char* kTextPage = "note_info.html";
  static constexpr const char* kPicturePage = "img_info.html";

  WDRNoteMoreImgViewController(AppContext& app, WDRNote note, bool isFavor);
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // The action bar's titles for a note with or without a hotspot, opened
  // from a favourites list or not.
  static std::vector<std::string> barTitles(bool hasHotspot, bool isFavor);
  // Whether the share menu is out; one flag for every note screen.
  static bool shareMenuShown();

  // Which note screen shows a note: this one, the picture note detail, or none.
  static std::optional<std::string> screenFor(const WDRNote& note);

 private:
  bool hasPictures() const { return note_.imgCount > 0; }
  void loadCoverPictures();
  void fetchComments(int page);
  std::string pictureObject(int index);
  void registerCommands();
  void buildBar();
  void buildShareMenu();
  bool sendComment(const std::string& content, int level);
  bool sendSupplement(const std::string& content);
  NotePageForm noteForm();
  void openHotspot(const char* screen, std::int32_t hotspotId);
  void keyboardShown(double keyboardHeight);
  void keyboardHidden();

  void toNavMap() override;
  void showHotspotMap() override;
  void putInHouse(ui::Button& button) override;
  void shareMicBo() override;

  bool shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType type) override;
  bool shouldStartFrameLoad(ui::WebView&, const std::string& url, ui::NavigationType) override;
  void didFinishLoad(ui::WebView&) override;
  void coverFlowDidSelect(ui::CoverFlow&, int index) override;
  void coverFlowDidTapCurrent(ui::CoverFlow&, int index) override;

  AppContext& app_;
  WDRNote note_;
  bool isFavor_;
  int memberID_ = 0;
  ScreenLifetime lifetime_;
  BackgroundWork pictures_{lifetime_};
  PageComments comments_{lifetime_};
  BackgroundWork send_{lifetime_};
  // Supplements have a work of their own: a comment's answer arriving after
  // a supplement was sent is still handled.
  BackgroundWork supplement_{lifetime_};
  BackgroundWork lookup_{lifetime_};
  WDRPageNavigation navigation_{WDRPageNavigation::Screen::NoteDetail};
  std::shared_ptr<ui::View> upper_;
  std::shared_ptr<ui::CoverFlow> coverFlow_;
  std::shared_ptr<ui::WebView> web_;
  std::shared_ptr<WDRButtomView> bar_;
  // The share menu screen ("ShareMicBoView"); its view lies over this one.
  std::shared_ptr<ui::ViewController> shareMenu_;
};

}  // namespace wandora
