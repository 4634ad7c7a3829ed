#pragma once

#include <memory>

#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

// Walking or driving, for route guidance; the stored choice carries a check mark.
class WDRTravelModeController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
 public:
  WDRTravelModeController();
  void viewDidLoad() override;

  int numberOfRows(ui::TableView&, int) override { return 2; }
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath indexPath) override;
  void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override;

 private:
  std::shared_ptr<ui::TableView> table_;
};

}  // namespace wandora
