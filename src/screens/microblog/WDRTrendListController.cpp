/*
 * Runs the tab screen that lists the current city's activities above a paged status stream, with a
 * strip at the bottom to post a status and bar buttons for sign-in and follow. viewDidLoad builds
 * the table, the pull header, the input strip, the tap cover and the bar buttons, and subscribes
 * to keyboard notifications. viewWillAppear starts location updates and reloads only when the city
 * has changed. loadCity then fetches the activities and page 1 as two separate background jobs.
 * requestPage and showPage share currentPage_, totalPage_ and loading_ with the header's refresh
 * and load-more callbacks. A post uses the picture file chosen through askPicture and
 * didFinishPicking, and clears it on success. The keyboard handlers slide the whole view and keep
 * its resting frame so they can put it back.
 */
#include "screens/microblog/WDRTrendListController.h"

#include "core/WDRSysConfig.h"
#include "geo/SessionKeys.h"
#include "platform/Bitmap.h"
#include "screens/common/ActivityOpening.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenNames.h"
#include "screens/common/WDRActivityCell.h"
#include "screens/microblog/MicroblogServices.h"
#include "screens/microblog/MicroblogStyle.h"
#include "screens/microblog/SharePicture.h"
#include "screens/microblog/SinaAuthorizeController.h"
#include "screens/microblog/WDRSinaWeiBoCell.h"
#include "server/WDRAppCache.h"
#include "server/WDRMemberSession.h"
#include "server/microblog/WDRMicroblogAccounts.h"
#include "ui/Alert.h"
#include "ui/Animation.h"
#include "ui/NavigationController.h"
#include "ui/NotificationCenter.h"
#include "ui/ScreenHelpers.h"
#include "ui/Window.h"

namespace wandora {

namespace ms = microblog_style;

namespace {

// Both bar buttons, sign-in and follow, come from here, so they share one frame, one bold font and
// one background.
std::shared_ptr<ui::Button> barButton(const char* title) {
  auto button = std::make_shared<ui::Button>(ms::kBarButtonFrame);
  button->setTitle(title);
  button->setTitleFont(ui::Font::named("Helvetica-Bold", 14));
  button->setBackgroundImage(ui::Image::named(ms::kBarButtonBackground));
  return button;
}

}  // namespace

// app_ is a reference, so the AppContext must outlive this controller.
WDRTrendListController::WDRTrendListController(AppContext& app) : app_(app) {
  setTitle(ms::kTrendTitle);
}

// The location manager was created with this controller as its delegate, so the delegate is
// detached before stopping; later callbacks then cannot reach a destroyed object.
WDRTrendListController::~WDRTrendListController() {
  if (location_) {
    location_->setDelegate(nullptr);
    location_->stopUpdatingLocation();
  }
}

void WDRTrendListController::viewDidLoad() {
  auto root = view();
  root->setBackgroundImage(ui::Image::named(ms::kTrendBackground));
  const auto bounds = root->bounds();
  // The list and the input strip end above the tab frame's bar.
  const double bottom = bounds.size.height - ms::kTabBarHeight;
  // The table fills what the strip leaves free. For example, a 460-point view with a 49-point bar
  // and a 44-point strip gives bottom 411 and a table 367 tall, and the strip sits at y 367.
  table_ = std::make_shared<ui::TableView>(ui::Rect(0, 0, bounds.size.width, bottom - ms::kInputStripHeight));
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setBackgroundColor(ui::kClear);
  table_->separatorNone = true;
  table_->alwaysBounceVertical = true;
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);
  // The header hangs on the table's scroll view. Refresh is allowed at once, but load-more stays
  // off until showPage learns that more pages remain.
  header_ = WDRTableHeaderView::initWithScrollView(*table_);
  header_->delegate = this;
  header_->isRefreshEnable = true;
  header_->isLoadEnable = false;

  // The input strip at the bottom: text, picture button, send.
  strip_ = std::make_shared<ui::View>(
      ui::Rect(0, bottom - ms::kInputStripHeight, bounds.size.width, ms::kInputStripHeight));
  strip_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleTopMargin);
  strip_->setBackgroundColor(ui::rgb(230, 230, 230));
  input_ = std::make_shared<ui::TextField>(ui::Rect(6, 7, 208, 30));
  input_->setBorderStyle(ui::BorderStyle::RoundedRect);
  input_->setFont(ui::Font::system(14));
  input_->setPlaceholder(ms::kPostPlaceholder);
  input_->setAccessibilityLabel(ms::kPostPlaceholder);
  input_->setDelegate(this);
  strip_->addSubview(input_);
  pictureButton_ = std::make_shared<ui::Button>(ui::Rect(218, 5, 40, 34));
  pictureButton_->setImage(ui::Image::named(kPictureButtonImage));
  pictureButton_->setAccessibilityLabel("图片");
  pictureButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { askPicture(); });
  strip_->addSubview(pictureButton_);
  sendButton_ = std::make_shared<ui::Button>(ui::Rect(262, 7, 52, 30));
  sendButton_->setTitle(ms::kSendButton);
  sendButton_->setTitleFont(ui::Font::boldSystem(14));
  sendButton_->setBackgroundImage(ui::Image::named(ms::kBarButtonBackground));
  sendButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { post(); });
  strip_->addSubview(sendButton_);
  root->addSubview(strip_);

  // While the keyboard is up a light cover over the list closes it on a tap.
  cover_ = std::make_shared<ui::View>(table_->frame());
  cover_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  // Near-black at alpha 0.1 is barely visible but still takes taps.
  cover_->setBackgroundColor(ui::rgb(0, 0, 0, 1));
  cover_->setAlpha(0.1);
  cover_->setHidden(true);
  // Resigning the field leads to the keyboard-hide notification, and keyboardHidden then removes
  // this cover and slides the screen back.
  cover_->setTapHandler([this] { input_->resignFirstResponder(); });
  root->addSubview(cover_);

  // The buttons are built once here, but they are only put on the navigation item in
  // viewWillAppear and taken off in viewWillDisappear.
  signInButton_ = barButton(ms::kSignInTitle);
  signInButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { signIn(); });
  followButton_ = barButton(ms::kFollowTitle);
  followButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { follow(); });
  signInItem_ = ui::BarButtonItem::withView(signInButton_);
  followItem_ = ui::BarButtonItem::withView(followButton_);

  // The height falls back to 216 when the notification carries no Rect under kKeyboardFrameKey.
  // Only input_ moves the screen, so a keyboard raised by any other field is ignored.
  lifetime_.observe(ui::kKeyboardWillShowNotification, [this](const ui::Notification& note) {
    double height = 216;
    if (auto it = note.userInfo.find(ui::kKeyboardFrameKey); it != note.userInfo.end())
      if (const auto* frame = std::any_cast<ui::Rect>(&it->second)) height = frame->size.height;
    if (input_->isFirstResponder()) keyboardShown(height);
  });
  // Hiding is always handled, because keyboardHidden copes with no remembered frame.
  lifetime_.observe(ui::kKeyboardWillHideNotification, [this](const ui::Notification&) { keyboardHidden(); });
}

void WDRTrendListController::viewWillAppear(bool animated) {
  (void)animated;
  // The manager is made lazily on first appearance and reused, while updates restart on each
  // appearance.
  if (!location_) location_ = WDRSysConfig::getElecLocationManager(this);
  location_->startUpdatingLocation();
  navigationItem().setLeftBarButtonItem(signInItem_);
  navigationItem().setRightBarButtonItem(followItem_);
  // Sign-in only makes sense with activities, so it is hidden while the list of activities is
  // empty.
  signInButton_->setHidden(activities_.empty());

  auto city = WDRAppCache::getCurrentCity();
  // With no city or no network nothing is requested, and the list already shown stays.
  if (!city || !WDRSysConfig::isNetworkReachable()) return;
  const std::string pinyin = city->pinyin.value_or("");
  const auto marker = WDRAppCache::getCacheValueAs<std::string>(kKeyLocationCity);
  // A list of another city (or none yet) is loaded afresh.
  if (marker == pinyin && cityLoaded_ && cityId_ == city->cityId) return;
  // The marker is stored before loading, so the next appearance in the same city skips the
  // request.
  WDRAppCache::setCacheValue(pinyin, kKeyLocationCity);
  cityId_ = city->cityId;
  loadCity();
}

void WDRTrendListController::viewWillDisappear(bool animated) {
  (void)animated;
  input_->resignFirstResponder();
  navigationItem().setLeftBarButtonItem(nullptr);
  navigationItem().setRightBarButtonItem(nullptr);
  if (location_) location_->stopUpdatingLocation();
}

// The activities and the first status page are requested in parallel on separate works. Each job
// updates the sign-in button's visibility when it returns, whichever comes first. The service
// functions and the city id are copied into the worker, so it never reads the controller.
void WDRTrendListController::loadCity() {
  cityLoaded_ = true;
  ui::showWaitView(std::nullopt);
  activityWork_.run([activities = app_.services<MicroblogServices>().activities,
                     city = cityId_] { return activities(city); },
                    [this](std::vector<WDRActivity> found) {
                      activities_ = std::move(found);
                      signInButton_->setHidden(activities_.empty());
                      table_->reloadData();
                    });
  // This is a fresh load, so it starts at page 1 and replaces the list.
  currentPage_ = 1;
  requestPage(false);
}

void WDRTrendListController::requestPage(bool append) {
  // loading_ reaches the header through tableDataSourceIsLoading and stays true until the success
  // or failure handler clears it.
  loading_ = true;
  // The page number and the city are captured when the call is made, so a later change to
  // currentPage_ does not affect a request already running.
  pageWork_.run([page = app_.services<MicroblogServices>().trendPage, number = currentPage_,
                 city = cityId_] { return page(number, city); },
                [this, append](WDRTrendPage page) { showPage(page, append); },
                [this] {
                  // On failure only the loading state, the wait view and the header are reset, and
                  // the list and currentPage_ are left as they were.
                  loading_ = false;
                  ui::removeWaitView();
                  header_->tableHeaderViewDidFinishLoading(*table_);
                });
}

void WDRTrendListController::showPage(const WDRTrendPage& page, bool append) {
  loading_ = false;
  ui::removeWaitView();
  signInButton_->setHidden(activities_.empty());
  // A page without hasRoot counts as no answer.
  if (page.hasRoot) {
    // A refresh or first load replaces the list; load-more adds to it.
    if (!append) statuses_.clear();
    statuses_.insert(statuses_.end(), page.list.begin(), page.list.end());
    // A missing total counts as 0, which turns load-more off.
    totalPage_ = page.totalPage.value_or(0);
  } else {
    // No answer: what is shown stays; the page asked for is not counted.
    if (append && currentPage_ > 1) --currentPage_;
    ui::showSuggestion(kNoNetwork);
  }
  table_->reloadData();
  header_->tableHeaderViewDidFinishLoading(*table_);
  // For example, page 2 of 5 leaves load-more on, and page 5 of 5 turns it off.
  header_->isLoadEnable = currentPage_ < totalPage_;
}

void WDRTrendListController::tableHeaderViewShouldStartRefresh(WDRTableHeaderView&) {
  // Pulling to refresh always starts over at page 1 and replaces the list.
  currentPage_ = 1;
  requestPage(false);
}

void WDRTrendListController::tableHeaderViewShouldStartLoad(WDRTableHeaderView&) {
  ++currentPage_;
  // An empty list is replaced rather than appended, so the first page that arrives stands alone.
  requestPage(!statuses_.empty());
}

void WDRTrendListController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Forwarding the scroll lets the header follow the pull gesture. It may be null if the table
  // scrolls before viewDidLoad has made it.
  if (header_) header_->tableHeaderViewDidScroll(scrollView);
}

void WDRTrendListController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (header_) header_->tableHeaderViewDidEndDragging(scrollView);
}

int WDRTrendListController::numberOfRows(ui::TableView&, int section) {
  // With activities there are two sections, activities in section 0 and statuses in section 1.
  // Without activities, section 0 holds the statuses.
  return static_cast<int>(isStatusSection(section) ? statuses_.size() : activities_.size());
}

double WDRTrendListController::heightForRow(ui::TableView&, ui::IndexPath indexPath) {
  if (!isStatusSection(indexPath.section)) return WDRActivityCell::kHeight;
  // Status rows size to their content through WDRSinaWeiBoCell::heightFor, while activity rows all
  // share one height. The .at call throws for a row past the end of the list.
  return WDRSinaWeiBoCell::heightFor(statuses_.at(static_cast<std::size_t>(indexPath.row)));
}

std::shared_ptr<ui::TableViewCell> WDRTrendListController::cellForRow(ui::TableView& table,
                                                                      ui::IndexPath indexPath) {
  // A reused cell of the wrong type or no reusable cell leads to a new one.
  if (!isStatusSection(indexPath.section)) {
    auto cell = std::dynamic_pointer_cast<WDRActivityCell>(
        table.dequeueReusableCell(WDRActivityCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<WDRActivityCell>();
    cell->show(activities_.at(static_cast<std::size_t>(indexPath.row)));
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<WDRSinaWeiBoCell>(
      table.dequeueReusableCell(WDRSinaWeiBoCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<WDRSinaWeiBoCell>();
  cell->setStatus(statuses_.at(static_cast<std::size_t>(indexPath.row)));
  // The picture handler is set again on every reuse, so each cell opens photos through this
  // controller.
  cell->onPicture = [this](const std::string& picture) { showPhoto(picture); };
  return cell;
}

void WDRTrendListController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  // Rows are deselected at once. Only activity rows open anything, through openActivity on
  // openWork_.
  table.deselectRow(indexPath, false);
  if (isStatusSection(indexPath.section)) return;
  openActivity(app_, *this, openWork_, activities_.at(static_cast<std::size_t>(indexPath.row)));
}

void WDRTrendListController::showPhoto(const std::string& picture) {
  PhotoArguments args;
  args.opener = this;
  // The photo screen gets a list with just the one tapped picture.
  args.pictures = {picture};
  presentModalViewController(app_.registry().make(screens::kPhotoView, args), true);
}

void WDRTrendListController::signIn() {
  // The sign-in flow gets the city id and this screen's login prompt.
  openUnsignedPoints(app_, *this, openWork_, loginPrompt_, cityId_);
}

void WDRTrendListController::follow() {
  // With a log-in already in place the follow goes ahead at once.
  if (app_.services<MicroblogServices>().sinaLoggedIn()) return followGuide();
  // Without a Sina account the log-in comes first; the account it brings is
  // bound as on the other screens, and the follow the user asked for then
  // goes ahead.
  auto auth = std::make_shared<SinaAuthorizeController>(app_, false);
  // The alive flag makes a late callback do nothing once this screen is gone. A cancelled log-in
  // also ends here.
  auth->onFinish = [this, alive = lifetime_.aliveFlag()](bool loggedIn) {
    if (alive.expired() || !loggedIn) return;
    // The follow runs only when binding the account succeeded.
    sinaBinding_.start([this](bool bound) {
      if (bound) followGuide();
    });
  };
  MicroblogAuthController::present(*this, auth);
}

void WDRTrendListController::followGuide() {
  ui::showWaitView(std::nullopt);
  // The result handler captures nothing from the controller, so it touches only global UI.
  followWork_.run([follow = app_.services<MicroblogServices>().sinaFollowGuide] { return follow(); },
                  [](WDRMicroblogResult result) {
                    ui::removeWaitView();
                    // The outcome is chosen in order: success, status 0 meaning no answer, error
                    // code 20506 shown as kAlreadyFollowed, and otherwise the service's own error
                    // text.
                    if (result.ok) {
                      ui::showMessage("", kFollowed, ms::kOk);
                    } else if (result.status == 0) {
                      // No answer (offline): the transport's own error text
                      // means nothing to the user.
                      ui::showMessage("", kNoNetwork, ms::kOk);
                    } else if (result.errorCode == 20506) {
                      ui::showMessage(ms::kAlertTitle, kAlreadyFollowed, ms::kOk);
                    } else {
                      ui::showMessage(ms::kAlertTitle, result.error, ms::kOk);
                    }
                  },
                  [] {
                    ui::removeWaitView();
                    ui::showMessage("", kNoNetwork, ms::kOk);
                  });
}

void WDRTrendListController::post() {
  // The keyboard closes first, even when the post is then refused.
  input_->resignFirstResponder();
  // Posting is allowed when a member is logged in or a name is stored under kSinaName.
  const bool allowed = WDRAppCache::getIsLogin() ||
                       WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kSinaName).has_value();
  if (!allowed) {
    loginPrompt_.requireMember(kNotLoggedIn, {});
    return;
  }
  const std::string text = input_->text();
  // Text may be empty when a picture is attached, but not both may be missing.
  if (text.empty() && !pictureFile_) {
    ui::showMessage(ms::kAlertTitle, kNothingToSend, ms::kOk);
    return;
  }
  WDRMemberStatusPost status;
  // The author is the member logged in; his record (for the mobile number)
  // may have to come from the server, so it is read on the worker.
  status.memberId = WDRMemberSession::memberId();
  status.text = text;
  ui::showWaitView(std::nullopt);
  postWork_.run(
      [postStatus = app_.services<MicroblogServices>().postStatus, status, file = pictureFile_]() mutable {
        // memberId 0 means no member is logged in, so no phone is looked up.
        if (status.memberId != 0) {
          if (auto member = WDRAppCache::getCurrentMember()) status.memberPhone = member->mobile;
        }
        if (file) {
          // The chosen file is re-encoded as PNG. If it cannot be decoded the status goes without
          // a picture.
          if (auto bitmap = platform::decodeBitmapFile(*file)) {
            auto png = platform::encodePng(*bitmap);
            status.picturePng = std::string(png.begin(), png.end());
          }
        }
        return postStatus(status);
      },
      [this](std::optional<std::int32_t> result) {
        ui::removeWaitView();
        // An empty result means no answer came, and any value other than 1 is a refusal.
        if (!result) {
          ui::showMessage("", kNoNetwork, ms::kOk);
          return;
        }
        if (*result != 1) {
          ui::showMessage(ms::kAlertTitle, kPostRefused, ms::kOk);
          return;
        }
        ui::showMessage("", kPosted, ms::kOk);
        // After success the text, the button image and the picture file are reset. The current
        // page is then asked for again with append false, so the list is replaced.
        input_->setText("");
        pictureButton_->setImage(ui::Image::named(kPictureButtonImage));
        pictureFile_.reset();
        requestPage(false);
      },
      [] {
        ui::removeWaitView();
        ui::showMessage("", kNoNetwork, ms::kOk);
      });
}

void WDRTrendListController::askPicture() {
  // The sheet is kept in sheet_ and the picker in picker_, so both stay alive while they are on
  // screen.
  input_->becomeFirstResponder();
  sheet_ = share_picture::sourceSheet([this](ui::ImagePickerSource source) {
    picker_ = std::make_shared<ui::ImagePicker>(source);
    picker_->setDelegate(this);
    presentModalViewController(picker_, true);
  });
  sheet_->show();
}

void WDRTrendListController::didFinishPicking(ui::ImagePicker&, const std::vector<std::uint8_t>& image) {
  dismissModalViewController(true);
  // The picked bytes are written to a new file on the worker. A failed write leaves any earlier
  // picture in place.
  pictureWork_.run([image, file = share_picture::newFile()] { return share_picture::write(image, file); },
                   [this](std::optional<std::string> written) {
                     if (!written) return;
                     pictureFile_ = written;
                     // The button shows the picture just written as a thumbnail, and the image is
                     // put back after a post.
                     pictureButton_->setImage(ui::Image::fromFile(*written));
                   });
}

void WDRTrendListController::didCancel(ui::ImagePicker&) {
  dismissModalViewController(true);
}

bool WDRTrendListController::textFieldShouldReturn(ui::TextField& field) {
  // Return only closes the keyboard and does not post.
  field.resignFirstResponder();
  return true;
}

void WDRTrendListController::keyboardShown(double height) {
  cover_->setHidden(false);
  // While the keyboard is up the bar buttons are disabled and the picture button is enabled.
  signInButton_->setEnabled(false);
  followButton_->setEnabled(false);
  pictureButton_->setEnabled(true);
  // The screen slides up until the input strip sits on the keyboard.
  if (restingFrame_) return;
  restingFrame_ = view()->frame();
  const double bottom = strip_->convertToWindow(ui::Point{0, strip_->bounds().size.height}).y;
  // This is the strip's bottom in window coordinates minus the keyboard's top. Example: window
  // height 480 and keyboard 216 give a top of 264, so a strip ending at 431 is covered by 167 and
  // the view moves up 167.
  const double covered = bottom - (ui::Window::kHeight - height);
  // When the strip is already clear nothing moves, but the resting frame stays recorded.
  if (covered <= 0) return;
  auto frame = *restingFrame_;
  frame.origin.y -= covered;
  slideTo(frame);
}

void WDRTrendListController::slideTo(const ui::Rect& frame) {
  // Cancelling first keeps a slide up and a slide down from running over each other.
  ui::Animator::current().cancelAnimations(*view());
  ui::Animator::current().animate(ms::kKeyboardSlideSeconds, [&] { view()->setFrame(frame); });
}

void WDRTrendListController::keyboardHidden() {
  cover_->setHidden(true);
  signInButton_->setEnabled(true);
  followButton_->setEnabled(true);
  if (restingFrame_) slideTo(*restingFrame_);
  // Clearing it lets the next show measure the keyboard afresh.
  restingFrame_.reset();
}

}  // namespace wandora
