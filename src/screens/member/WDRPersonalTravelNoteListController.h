#pragma once

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/member/PersonalTitleList.h"
#include "server/WDRPersonTravel.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// "我的游记": the member's travel notes, fetched afresh each time the screen
// is shown; the button at the right writes a new one.
class WDRPersonalTravelNoteListController : public ui::ViewController, public ui::TableViewDelegate {
 public:
  explicit WDRPersonalTravelNoteListController(AppContext& app);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

 private:
  void add();

  AppContext& app_;
  PersonalTitleList<WDRPersonTravel> list_;
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
};

}  // namespace wandora
