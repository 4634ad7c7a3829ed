#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/ViewController.h"

namespace wandora {

// A page of the home pager is told when it comes into view.
class HomePage {
 public:
  virtual ~HomePage() = default;
  virtual void pageWillShow() {}
};

// Screens of other areas that the shell opens by name (the tabs, the home
// pages, the weather screen, ...). An area registers its factory once; until
// then the shell shows an empty root screen with the screen's title.
class ScreenRegistry {
 public:
  // `delegate` is the screen that opens it (the home screen for its pages).
  using Factory = std::function<std::shared_ptr<ui::ViewController>(ui::ViewController* delegate)>;

  static void registerScreen(const std::string& name, Factory factory);
  static bool isRegistered(const std::string& name);
  static std::shared_ptr<ui::ViewController> make(const std::string& name, const std::string& title,
                                                  ui::ViewController* delegate = nullptr);
};

// The stand-in: an empty screen with a title that counts how often it came
// into view as a home page.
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
