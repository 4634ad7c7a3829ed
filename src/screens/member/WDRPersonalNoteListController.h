#pragma once

#include <string>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/member/PersonalTitleList.h"
#include "store/records/WDRPersonalNote.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// "我的攻略": the member's personal guides (written on the guide's web
// site); a tap opens one. Without any, a hint tells where to write them.
class WDRPersonalNoteListController : public ui::ViewController, public ui::TableViewDelegate {
 public:
  explicit WDRPersonalNoteListController(AppContext& app);

  void viewDidLoad() override;

  void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

  // The lines of the hint shown without guides.
  static std::string emptyHint(const std::string& webSite);

 private:
  AppContext& app_;
  PersonalTitleList<WDRPersonalNote> list_;
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
};

}  // namespace wandora
