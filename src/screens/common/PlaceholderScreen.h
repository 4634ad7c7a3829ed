#pragma once

#include <string>

#include "screens/common/HomePage.h"
#include "ui/ViewController.h"

namespace wandora {

// The stand-in a release run shows for a screen name nobody registered (a
// tour or test fails instead): an empty page with a title. It counts how
// often it came into view as a home page.
class PlaceholderScreen : public ui::ViewController, public HomePage {
 public:
  PlaceholderScreen(std::string name, const std::string& title);
  const std::string& screenName() const { return name_; }
  int timesShown() const { return shown_; }
  void pageWillShow() override { ++shown_; }
  void viewDidLoad() override;

 private:
  std::string name_;
  int shown_ = 0;
};

}  // namespace wandora
