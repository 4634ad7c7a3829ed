/*
 * Declares the trend list controller. It is public data source and delegate of its table, and
 * privately the delegate of the pull header, the image picker, the text field and the location
 * manager. The six background works and the binding are built from lifetime_, and loginPrompt_
 * from app_ and the controller. Members are initialised in declaration order, so app_ and
 * lifetime_ must stay declared above the members that use them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Location.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/LoginPrompt.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/common/WDRTableHeaderView.h"
#include "screens/microblog/SinaBinding.h"
#include "server/WDRTrendsService.h"
#include "store/records/WDRActivity.h"
#include "ui/ActionSheet.h"
#include "ui/Button.h"
#include "ui/ImagePicker.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// The "互动" tab: the current city's activities head the list, then the
// city's status stream page by page (pull to refresh, load more while pages
// remain). An input strip posts a member status with an optional picture;
// "签到" leads to the sign-in of the activities and "关注" follows the
// guide's Sina account.
class WDRTrendListController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               private WDRTableHeaderViewDelegate,
                               private ui::ImagePickerDelegate,
                               private ui::TextFieldDelegate,
                               private platform::LocationManagerDelegate {
 public:
  // These are the messages shown in alerts and suggestions. kPictureButtonImage is the empty
  // picture button, restored after a successful post.
  static constexpr const char* kNotLoggedIn = "你尚未登陆，请登陆后再点击";
  static constexpr const char* kNothingToSend = "请输入内容或添加图片";
  static constexpr const char* kNoNetwork = "请检查网络连接！";
  static constexpr const char* kPosted = "微博发送成功！";
  static constexpr const char* kPostRefused = "发送失败";
  static constexpr const char* kAllSigned = "所有活动已签到完成，请进入领奖界面";
  static constexpr const char* kFollowed = "关注成功!";
  static constexpr const char* kAlreadyFollowed = "已关注";
  static constexpr const char* kPictureButtonImage = "042801-1.png";

  explicit WDRTrendListController(AppContext& app);
  ~WDRTrendListController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The activities section exists only while there are activities, which matches isStatusSection.
  int numberOfSections(ui::TableView&) override { return activities_.empty() ? 1 : 2; }
  int numberOfRows(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath indexPath) override;
  void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

 private:
  // The status section is 0 when there are no activities and 1 otherwise.
  bool isStatusSection(int section) const { return activities_.empty() || section == 1; }
  void loadCity();
  void requestPage(bool append);
  void showPage(const WDRTrendPage& page, bool append);
  void signIn();
  void follow();
  void followGuide();
  void post();
  void askPicture();
  void keyboardShown(double height);
  void keyboardHidden();
  void slideTo(const ui::Rect& frame);
  void showPhoto(const std::string& picture);

  void tableHeaderViewShouldStartRefresh(WDRTableHeaderView&) override;
  void tableHeaderViewShouldStartLoad(WDRTableHeaderView&) override;
  // The header reads this to know whether a page request is still running.
  bool tableDataSourceIsLoading() override { return loading_; }
  void didFinishPicking(ui::ImagePicker&, const std::vector<std::uint8_t>& image) override;
  void didCancel(ui::ImagePicker&) override;
  bool textFieldShouldReturn(ui::TextField&) override;
  // Only the newest location is kept, and nothing here reads it back.
  void didUpdateToLocation(platform::LocationManager&, const platform::Location& newLocation,
                           const std::optional<platform::Location>&) override {
    lastLocation_ = newLocation;
  }

  AppContext& app_;
  ScreenLifetime lifetime_;
  // Each kind of request has its own work, so a page load, a post and a follow can run at the same
  // time.
  BackgroundWork pageWork_{lifetime_};
  BackgroundWork activityWork_{lifetime_};
  BackgroundWork openWork_{lifetime_};
  BackgroundWork postWork_{lifetime_};
  BackgroundWork followWork_{lifetime_};
  BackgroundWork pictureWork_{lifetime_};
  LoginPrompt loginPrompt_{app_, *this};
  SinaBinding sinaBinding_{app_, lifetime_};

  // currentPage_ counts from 1. totalPage_ stays 0 until an answered page gives a total.
  int currentPage_ = 1;
  int totalPage_ = 0;
  bool loading_ = false;
  std::vector<WDRTrendStatus> statuses_;
  std::vector<WDRActivity> activities_;
  // cityId_ is 0 until viewWillAppear sees a city, and it is sent with every page and activity
  // request.
  std::int32_t cityId_ = 0;
  bool cityLoaded_ = false;
  // pictureFile_ holds the path of the picked picture waiting to be posted, and is empty when
  // there is none.
  std::optional<std::string> pictureFile_;
  std::optional<platform::Location> lastLocation_;
  // restingFrame_ is set only while the screen has slid up for the keyboard.
  std::optional<ui::Rect> restingFrame_;

  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<WDRTableHeaderView> header_;
  std::shared_ptr<ui::View> strip_, cover_;
  std::shared_ptr<ui::TextField> input_;
  std::shared_ptr<ui::Button> pictureButton_, sendButton_, signInButton_, followButton_;
  std::shared_ptr<ui::BarButtonItem> signInItem_, followItem_;
  std::shared_ptr<ui::ActionSheet> sheet_;
  std::shared_ptr<ui::ImagePicker> picker_;
  std::shared_ptr<platform::LocationManager> location_;
};

}  // namespace wandora
