#pragma once

#include <vector>

#include "store/records/WDRNews.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

// The unread news, one section per message; shown once, then marked read.
class WDRNewsForUserController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
 public:
  explicit WDRNewsForUserController(std::vector<WDRNews> news);
  static std::shared_ptr<WDRNewsForUserController> initWithNewsArray(std::vector<WDRNews> news) {
    return std::make_shared<WDRNewsForUserController>(std::move(news));
  }

  void viewDidLoad() override;
  // Called when the screen is closed (the home screen clears its state).
  std::function<void()> onClose;

  int numberOfSections(ui::TableView&) override { return static_cast<int>(news_.size()); }
  int numberOfRows(ui::TableView&, int) override { return 1; }
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath indexPath) override;

 private:
  double contentHeight(const WDRNews& news) const;

  std::vector<WDRNews> news_;
  std::shared_ptr<ui::TableView> table_;
};

}  // namespace wandora
