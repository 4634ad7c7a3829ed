#pragma once

#include <memory>
#include <vector>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "server/WDRPersonTravel.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// "我的游记": the member's travel notes, fetched afresh each time the screen
// is shown; the button at the right writes a new one.
class WDRPersonalTravelNoteListController : public ui::ViewController,
                                            public ui::TableViewDataSource,
                                            public ui::TableViewDelegate {
 public:
  explicit WDRPersonalTravelNoteListController(AppContext& app);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int numberOfRows(ui::TableView&, int) override { return static_cast<int>(notes_.size()); }
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath indexPath) override;
  void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

 private:
  void show(std::vector<WDRPersonTravel> notes);
  void add();

  AppContext& app_;
  std::vector<WDRPersonTravel> notes_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Label> empty_;
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
};

}  // namespace wandora
