#pragma once

#include <memory>
#include <string>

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
  void didFinishLoad(ui::WebView& web) override;

  std::string noteInfo_;
  std::shared_ptr<ui::WebView> web_;
};

}  // namespace wandora
