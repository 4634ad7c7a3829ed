#pragma once

#include <memory>
#include <string>

#include "pages/WDRPageNavigation.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

namespace wandora {

// One of the member's travel notes, shown in its page.
class WDRPersonalTravelNoteInfoController : public ui::ViewController, private ui::WebViewDelegate {
 public:
  // `noteInfo`: the JSON object {"title":...,"content":...} of the note.
  explicit WDRPersonalTravelNoteInfoController(std::string noteInfo);

  void viewDidLoad() override;

 private:
  bool shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType type) override;
  bool shouldStartFrameLoad(ui::WebView&, const std::string& url, ui::NavigationType) override;
  void didFinishLoad(ui::WebView& web) override;

  std::string noteInfo_;
  std::shared_ptr<ui::WebView> web_;
  WDRPageNavigation navigation_{WDRPageNavigation::Screen::PersonalTravelNoteDetail};
};

}  // namespace wandora
