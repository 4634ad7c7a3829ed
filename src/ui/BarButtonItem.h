#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/Style.h"

namespace ui {

class View;

enum class BarButtonStyle { Plain, Bordered, Done };

// An item of a navigation bar or toolbar: a title or picture with an action,
// a custom view, or a flexible space.
struct BarButtonItem {
  std::string title;
  Image image;
  BarButtonStyle style = BarButtonStyle::Bordered;
  std::shared_ptr<View> customView;
  std::function<void()> action;
  bool flexibleSpace = false;
  int tag = 0;
  bool enabled = true;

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
};

}  // namespace ui
