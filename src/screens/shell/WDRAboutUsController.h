#pragma once

#include <memory>
#include <string>

#include "ui/Alert.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

namespace wandora {

// About the application: introduction, web site, service hot-line (which
// asks before dialling) and version.
class WDRAboutUsController : public ui::ViewController, public ui::AlertDelegate {
 public:
  static constexpr const char* kDefaultHotline = "400-800-6666";

  WDRAboutUsController();
  void viewDidLoad() override;
  void clickedButtonAtIndex(ui::Alert& alert, int index) override;

  // The configured hot-line ("Service Hotline"), else the default.
  static std::string hotline();
  ui::Button& siteLine() { return *site_; }
  ui::Button& hotlineLine() { return *hotline_; }
  ui::Label& versionLine() { return *version_; }

 private:
  std::shared_ptr<ui::Button> site_, hotline_;
  std::shared_ptr<ui::Label> version_;
};

}  // namespace wandora
