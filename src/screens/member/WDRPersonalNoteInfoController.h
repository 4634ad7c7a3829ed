/*
 * Declares the guide detail screen, which keeps its own copy of the note and is its own web view
 * delegate.
 */
#pragma once

#include <memory>
#include <string>

#include "pages/WDRPageNavigation.h"
#include "store/records/WDRPersonalNote.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

namespace wandora {

// One personal guide, shown in the guide page without its comment area.
class WDRPersonalNoteInfoController : public ui::ViewController, private ui::WebViewDelegate {
 public:
  explicit WDRPersonalNoteInfoController(WDRPersonalNote personalNote);

  // Both flags are read when the page finishes loading, so set them before pushing the screen.
  bool isFavHidden = false;
  bool isShareHidden = false;

  void viewDidLoad() override;

 private:
  bool shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType type) override;
  bool shouldStartFrameLoad(ui::WebView&, const std::string& url, ui::NavigationType) override;
  void didFinishLoad(ui::WebView& web) override;

  WDRPersonalNote personalNote_;
  std::shared_ptr<ui::WebView> web_;
  WDRPageNavigation navigation_{WDRPageNavigation::Screen::PersonalNoteDetail};
};

}  // namespace wandora
