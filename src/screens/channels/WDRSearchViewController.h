#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "ui/Button.h"
#include "ui/SearchBar.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;
class WDRSearchViewDelegate;

// The search screen: a cloud of the city's tags and a keyword
// field; a search asks the server for the city's channels matching the
// keyword and hands them to the delegate (the channel grid).
class WDRSearchViewController : public ui::ViewController, private ui::SearchBarDelegate {
 public:
  WDRSearchViewController(AppContext& app, WDRSearchViewDelegate* delegate);

  void viewDidLoad() override;
  // The tags of the cloud: the current city's, else the fixed fifteen.
  static std::vector<std::string> cityTags();

 private:
  void buildCloud();
  void search(const std::string& keyword);
  void endEditing();

  void searchBarTextDidBeginEditing(ui::SearchBar&) override;
  void textDidChange(ui::SearchBar&, const std::string& text) override;
  void searchButtonClicked(ui::SearchBar&) override;
  void cancelButtonClicked(ui::SearchBar&) override;

  AppContext& app_;
  WDRSearchViewDelegate* delegate_;
  ScreenLifetime lifetime_;
  BackgroundWork search_{lifetime_};
  std::vector<std::string> tagsArray_;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::View> tagArea_;
  std::shared_ptr<ui::Button> cover_;
};

}  // namespace wandora
