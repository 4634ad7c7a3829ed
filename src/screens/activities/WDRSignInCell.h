#pragma once

#include <memory>
#include <string>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// A sign-in method row: its picture, its name and a line on how it works.
// A selected row's name turns blue, a deselected one black again.
class WDRSignInCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDRSignInCell";

  WDRSignInCell();
  const char* className() const override { return "WDRSignInCell"; }

  void show(const std::string& image, const std::string& title, const std::string& detail);
  void setChosen(bool chosen);

 private:
  std::shared_ptr<ui::ImageView> img_;
  std::shared_ptr<ui::Label> title_, detail_;
};

}  // namespace wandora
