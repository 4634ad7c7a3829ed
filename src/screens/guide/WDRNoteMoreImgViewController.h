#pragma once

#include <memory>
#include <optional>
#include <string>

#include "pages/WDRPageNavigation.h"
#include "screens/common/AppContext.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "store/records/WDRNote.h"
#include "ui/CoverFlow.h"
#include "ui/FullScreenController.h"
#include "ui/WebView.h"

namespace wandora {

// A guide note: its text on "note_info.html", or, for a note with pictures,
// a cover-flow strip of them above "img_info.html" showing the chosen
// picture's text; comments below when online. Tapping the front picture
// opens the photo viewer on it.
class WDRNoteMoreImgViewController : public ui::FullScreenController,
                                     private ui::WebViewDelegate,
                                     private ui::CoverFlowDelegate {
 public:
  static constexpr const char* kTextPage = "note_info.html";
  static constexpr const char* kPicturePage = "img_info.html";

  WDRNoteMoreImgViewController(AppContext& app, WDRNote note, bool isFavor);
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Which note screen shows a note: this one, the picture note detail, or none.
  static std::optional<std::string> screenFor(const WDRNote& note);

 private:
  bool hasPictures() const { return note_.imgCount > 0; }
  void loadCoverPictures();
  void fetchComments(int page);
  std::string pictureObject(int index);

  bool shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType) override;
  void didFinishLoad(ui::WebView&) override;
  void coverFlowDidSelect(ui::CoverFlow&, int index) override;
  void coverFlowDidTapCurrent(ui::CoverFlow&, int index) override;

  AppContext& app_;
  WDRNote note_;
  bool isFavor_;
  int memberID_ = 0;
  ScreenLifetime lifetime_;
  BackgroundWork pictures_{lifetime_};
  BackgroundWork comments_{lifetime_};
  BackgroundWork memberPictures_{lifetime_};
  WDRPageNavigation navigation_{WDRPageNavigation::Screen::NoteDetail};
  std::shared_ptr<ui::View> upper_;
  std::shared_ptr<ui::CoverFlow> coverFlow_;
  std::shared_ptr<ui::WebView> web_;
};

}  // namespace wandora
