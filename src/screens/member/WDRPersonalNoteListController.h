#pragma once

#include <memory>
#include <vector>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "store/records/WDRPersonalNote.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// "我的攻略": the member's personal guides (written on the guide's web
// site); a tap opens one. Without any, a hint tells where to write them.
class WDRPersonalNoteListController : public ui::ViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
 public:
  explicit WDRPersonalNoteListController(AppContext& app);

  void viewDidLoad() override;

  int numberOfRows(ui::TableView&, int) override { return static_cast<int>(notes_.size()); }
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath indexPath) override;
  void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

  // The lines of the hint shown without guides.
  static std::string emptyHint(const std::string& webSite);

 private:
  void show(std::vector<WDRPersonalNote> notes);

  AppContext& app_;
  std::vector<WDRPersonalNote> notes_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Label> hint_;
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
};

}  // namespace wandora
