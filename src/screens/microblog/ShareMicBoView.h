#pragma once

#include <memory>
#include <vector>

#include "screens/common/ShareMenu.h"
#include "ui/Button.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// What the share menu's buttons ask of the content screen.
class ShareMicBoViewDelegate {
 public:
  virtual ~ShareMicBoViewDelegate() = default;
  virtual void gotoSinaMico() = 0;
  virtual void gotoQQMico() = 0;
  virtual void gotoWyMico() = 0;
};

// The share menu a content screen shows above its action bar: three buttons
// one under the other, "分享到新浪", "分享到腾讯", "分享到网易". Each pushes the
// matching share screen with the content onto the content screen's stack.
// The content screen places the menu's view over its own view (the menu is
// not pushed); it comes from the registry as a screen so content screens
// stay apart from this area.
class ShareMicBoView : public ui::ViewController, public ShareMicBoViewDelegate {
 public:
  ShareMicBoView(AppContext& app, const ShareArguments& content);

  void loadView() override;

  void gotoSinaMico() override;
  void gotoQQMico() override;
  void gotoWyMico() override;

  ShareMicBoViewDelegate* delegate = this;

 private:
  void open(const char* screen);

  AppContext& app_;
  ShareArguments content_;
  std::vector<std::shared_ptr<ui::Button>> buttons_;
};

}  // namespace wandora
