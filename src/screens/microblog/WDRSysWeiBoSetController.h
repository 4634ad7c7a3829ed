#pragma once

#include <memory>
#include <optional>
#include <string>

#include "screens/common/ScreenLifetime.h"
#include "screens/microblog/SinaBinding.h"
#include "ui/Alert.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// "微博账户": one row per service with the bound account's name or
// "未绑定帐号". A bound row offers switching and unbinding; an unbound one
// starts the service's binding (network needed).
class WDRSysWeiBoSetController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::AlertDelegate {
 public:
  enum Service { kSina = 0, kTencent = 1, kNetEase = 2 };

  explicit WDRSysWeiBoSetController(AppContext& app);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int numberOfRows(ui::TableView&, int) override { return 3; }
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath indexPath) override;
  void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

  // The name shown for a service's bound account; none when it is not bound.
  std::optional<std::string> boundName(Service service) const;

  void clickedButtonAtIndex(ui::Alert& alert, int index) override;
  void didDismissWithButtonIndex(ui::Alert& alert, int index) override;

 private:
  void startBinding(Service service);
  void refresh();

  AppContext& app_;
  ScreenLifetime lifetime_;
  SinaBinding sinaBinding_{app_, lifetime_};
  std::shared_ptr<ui::TableView> table_;
  std::optional<Service> alertService_;
};

}  // namespace wandora
