#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/Style.h"

namespace ui {

class View;

enum class BarButtonStyle { Plain, Bordered, Done };

// An item of a navigation bar or toolbar: a title or picture with an action,
// a custom view, a flexible space or a fixed-width space.
struct BarButtonItem {
  std::string title;
  Image image;
  BarButtonStyle style = BarButtonStyle::Bordered;
  std::shared_ptr<View> customView;
  std::function<void()> action;
  bool flexibleSpace = false;
  // A gap of exactly this many points (no button) when above zero.
  double fixedSpaceWidth = 0;
  int tag = 0;

  bool enabled() const { return enabled_; }
  // Takes effect at once on the button shown for the item.
  void setEnabled(bool enabled);
  // Bars tell the item which button shows it.
  void attachButton(const std::shared_ptr<View>& button) { button_ = button; }

  static std::shared_ptr<BarButtonItem> withTitle(std::string title, std::function<void()> action) {
    auto item = std::make_shared<BarButtonItem>();
    item->title = std::move(title);
    item->action = std::move(action);
    return item;
  }
  static std::shared_ptr<BarButtonItem> withView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->customView = std::move(view);
    return item;
  }
  static std::shared_ptr<BarButtonItem> flexible() {
    auto item = std::make_shared<BarButtonItem>();
    item->flexibleSpace = true;
    return item;
  }
  static std::shared_ptr<BarButtonItem> fixedSpace(double width) {
    auto item = std::make_shared<BarButtonItem>();
    item->fixedSpaceWidth = width;
    return item;
  }

 private:
  bool enabled_ = true;
  std::weak_ptr<View> button_;
};

}  // namespace ui
