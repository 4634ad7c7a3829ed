#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/View.h"

namespace wandora {

// What the detail screen does for each button of its action bar.
class WDRButtomViewDelegate {
 public:
  virtual ~WDRButtomViewDelegate() = default;
  virtual void toNavMap() {}
  virtual void showPlayerView() {}
  virtual void putInHouse(ui::Button& button) { (void)button; }
  virtual void shareMicBo() {}
  virtual void showHotspotMap() {}
};

// The action bar at the bottom of detail screens: equal buttons, icon above
// title, each calling the delegate by its title.
class WDRButtomView : public ui::View {
 public:
  static constexpr const char* kHousedImage = "hometabs_icon_e_4n_select.jpg";

  WDRButtomView(ui::Rect frame, std::vector<std::string> titleArray, std::vector<std::string> imageArray,
                int housed);
  const char* className() const override { return "WDRButtomView"; }

  const std::vector<std::string>& titleArray() const { return titleArray_; }
  const std::vector<std::string>& imageArray() const { return imageArray_; }
  int housed() const { return housed_; }
  WDRButtomViewDelegate* buttomDelegate = nullptr;
  const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }

 private:
  void tapped(ui::Button& button);

  std::vector<std::string> titleArray_, imageArray_;
  int housed_;
  std::vector<std::shared_ptr<ui::Button>> buttons_;
};

}  // namespace wandora
