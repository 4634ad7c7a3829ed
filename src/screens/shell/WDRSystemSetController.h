#pragma once

#include <memory>

#include "ui/Label.h"
#include "ui/Switch.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

// Switches for power saving, update reminders, automatic city location and
// automatic commentary, and the travel mode.
class WDRSystemSetController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
 public:
  WDRSystemSetController();
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int numberOfSections(ui::TableView&) override { return 2; }
  int numberOfRows(ui::TableView&, int section) override { return section == 0 ? 2 : 3; }
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath indexPath) override;
  void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override;

 private:
  std::shared_ptr<ui::Switch> makeSwitch(const char* key);

  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Switch> elec_, update_, location_, autoplay_;
  std::shared_ptr<ui::Label> travelMode_;
};

}  // namespace wandora
