/*
 * Runs one share screen from opening to sending. viewDidLoad builds the text view, the picture
 * slot, the insert button and the send item, and for every service but NetEase also the counter
 * and the camera button. Text arrives from fetchTopic through setText, and every later edit goes
 * through shouldChangeText and textViewDidChange, so the text stays inside the service's limit and
 * the counter stays current. Topic, send and picture work each run on their own BackgroundWork
 * tied to lifetime_. Callbacks that alerts or the photo screen may fire later first check
 * lifetime_'s alive flag. Subclasses implement send() by combining reportThen, runPublish and
 * tellPublished.
 */
#include "screens/microblog/ShareComposerController.h"

#include <filesystem>

#include "core/WDRSysConfig.h"
#include "screens/common/AppContext.h"
#include "screens/common/AppPalette.h"
#include "screens/common/ScreenNames.h"
#include "screens/microblog/MicroblogServices.h"
#include "screens/microblog/MicroblogStyle.h"
#include "screens/microblog/SharePicture.h"
#include "server/WDRAppCache.h"
#include "server/WDRMicroBoService.h"
#include "ui/Alert.h"
#include "ui/BackButton.h"
#include "ui/FullScreenController.h"
#include "ui/NavigationController.h"
#include "ui/NotificationCenter.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace ms = microblog_style;

ShareComposerController::ShareComposerController(AppContext& app, const ShareArguments& args,
                                                 share_text::Service service, std::string title,
                                                 std::string sendTitle)
    : app_(app), args_(args), service_(service), sendTitle_(std::move(sendTitle)) {
  // The title goes straight to the screen. sendTitle_ is kept until viewDidLoad builds the send
  // item from it.
  setTitle(title);
  hidesBottomBarWhenPushed = true;
}

const std::vector<WDRImg>& ShareComposerController::imageArray() const {
  // Only one of the two image lists is used, chosen by isHotspot. The other list is ignored even
  // when it is not empty.
  return args_.isHotspot ? args_.hotspot.imgArray : args_.note.imgArray;
}

void ShareComposerController::viewDidLoad() {
  auto back = ui::BackButton::install(*this);
  // The back button's default targets are replaced so that tapping it runs goBack, which clears
  // the text before popping.
  back->removeAllTargets();
  back->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { goBack(); });

  auto root = view();
  root->setBackgroundColor(ui::rgb(240, 240, 240));
  textView_ = std::make_shared<ui::TextView>(ms::kTextFrame);
  textView_->setFont(ui::Font::system(16));
  textView_->setDelegate(this);
  textView_->setBorder(1, ui::rgb(204, 204, 204));
  textView_->setCornerRadius(5);
  textView_->setAccessibilityLabel("分享内容");
  root->addSubview(textView_);

  // NetEase gets no counter and no camera button. counter_ therefore stays null on that screen,
  // and updateLimits checks for that.
  const bool counted = service_ != share_text::Service::kNetEase;
  if (counted) {
    counter_ = std::make_shared<ui::Label>(ms::kCounterFrame);
    counter_->setFont(ui::Font::system(14));
    counter_->setTextAlignment(ui::TextAlignment::Right);
    counter_->setTextColor(palette::kSecondaryText);
    counter_->setBackgroundColor(ui::kClear);
    root->addSubview(counter_);
  }

  pictureSlot_ = std::make_shared<ui::ImageView>(ms::kPictureSlotFrame);
  pictureSlot_->setContentMode(ui::ContentMode::AspectFit);
  pictureSlot_->setBorder(1, ui::rgb(204, 204, 204));
  root->addSubview(pictureSlot_);
  auto insert = std::make_shared<ui::Button>(ms::kInsertFrame);
  insert->setTitle(ms::kInsertPicture);
  insert->setTitleFont(ui::Font::system(14));
  insert->setTitleColor(palette::kText);
  insert->setBorder(1, ui::rgb(204, 204, 204));
  insert->setCornerRadius(4);
  insert->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { choosePicture(); });
  root->addSubview(insert);
  if (counted) {
    auto camera = std::make_shared<ui::Button>(ms::kCameraFrame);
    camera->setImage(ui::Image::named(ms::kCameraImage));
    camera->setAccessibilityLabel("相机");
    camera->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { askCamera(); });
    root->addSubview(camera);
  }

  // The keyboard is dismissed before the subclass's send() runs.
  sendItem_ = ui::BarButtonItem::withTitle(sendTitle_, [this] {
    textView_->resignFirstResponder();
    send();
  });
  navigationItem().setRightBarButtonItem(sendItem_);
  // On a fresh screen the text is empty, so the counter shows the full kLimit and the send item
  // starts disabled.
  updateLimits();
}

// Share screens are opened from full-height content screens and cover the
// tab bar like them. The bar comes back when the content screen below goes,
// so a share screen never shows it itself (its own disappearance would show
// the bar over the content screen it returns to).
void ShareComposerController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  ui::NotificationCenter::defaultCenter().post(ui::kHiddenTabNotification);
}

void ShareComposerController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  // The content screen below has just disappeared and shown the bar again.
  ui::NotificationCenter::defaultCenter().post(ui::kHiddenTabNotification);
}

std::string ShareComposerController::prefilledText() const {
  // Content holds pointers into args_, so the text is built while args_ is still alive. A missing
  // current city or web site becomes an empty string. Before a topic is fetched, gambit_ has no
  // topic, so no topic text is added.
  share_text::Content content;
  content.isHotspot = args_.isHotspot;
  content.hotspot = &args_.hotspot;
  content.note = &args_.note;
  content.channel = args_.channel ? &*args_.channel : nullptr;
  if (auto city = WDRAppCache::getCurrentCity()) content.cityName = city->cityName.value_or("");
  content.site = WDRSysConfig::getWebSite().value_or("");
  // NetEase puts the topic first and its text is never cut. Sina and Tencent append the topic.
  return service_ == share_text::Service::kNetEase ? share_text::prefillNetEase(content, gambit_)
                                                   : share_text::prefill(service_, content, gambit_);
}

void ShareComposerController::fetchTopic() {
  // The flag is set before the work starts, so later calls (one per appearance, say) never fetch
  // again, even after a failed fetch.
  if (topicFetched_) return;
  topicFetched_ = true;
  auto city = WDRAppCache::getCurrentCity();
  // The current city's id is preferred. Only when no city is cached does the content's own cityId
  // go to the server.
  const std::int32_t cityId =
      city ? city->cityId : (args_.isHotspot ? args_.hotspot.cityId : args_.note.cityId);
  const int kind = args_.isHotspot ? WDRMicroBoService::kKindHotspot : WDRMicroBoService::kKindNote;
  const std::int32_t objectId = args_.isHotspot ? args_.hotspot.hotspotId : args_.note.noteId;
  // Both the success and the failure callbacks remove this wait view.
  ui::showWaitView(std::nullopt);
  // The background call captures only the service function and plain ids, never this. Only the
  // result callbacks touch the screen.
  topicWork_.run([gambit = app_.services<MicroblogServices>().gambit, cityId, kind,
                  objectId] { return gambit(cityId, kind, objectId); },
                 [this](WDRGambit gambit) {
                   ui::removeWaitView();
                   gambit_ = std::move(gambit);
                   // The text goes through setText, so Sina and Tencent get it cut to kLimit
                   // units.
                   setText(prefilledText());
                 },
                 [this] {
                   // No answer: no topic, the text without it.
                   ui::removeWaitView();
                   setText(prefilledText());
                 });
}

void ShareComposerController::reportThen(int weiboType, const std::optional<std::string>& weiboId,
                                         std::function<void()> go) {
  // Without a topic nothing is reported and `go` runs at once, synchronously.
  if (!gambit_.hasTopic()) return go();
  // The report carries the text as it is when the send starts. Later edits do not reach it.
  sendWork_.run([report = app_.services<MicroblogServices>().reportShare, gambit = gambit_, weiboId,
                 weiboType, typed = text()] { return report(gambit, weiboId, weiboType, typed); },
                [go = std::move(go)](std::optional<std::string> status) {
                  // Only the failure paths remove the wait view. On success, removing it is left
                  // to `go` and the publish that follows.
                  if (WDRMicroBoService::allowsShare(status)) return go();
                  ui::removeWaitView();
                  ui::showMessage(ms::kAlertTitle, ms::kSendFailed, ms::kOk);
                },
                [] {
                  ui::removeWaitView();
                  ui::showMessage(ms::kAlertTitle, ms::kSendFailed, ms::kOk);
                });
}

void ShareComposerController::setText(const std::string& text) {
  // NetEase text is shown whole. Other services get at most kLimit units. updateLimits then
  // refreshes the counter and the send item.
  textView_->setText(service_ == share_text::Service::kNetEase ? text : share_text::cut(text));
  updateLimits();
}

void ShareComposerController::goBack() {
  // textView_ is null when the view was never loaded. In that case only the pop happens.
  if (textView_) textView_->setText("");
  if (auto* nav = navigationController()) nav->popViewController(true);
}

void ShareComposerController::tellPublished(share_text::Outcome outcome, const std::string& sentTitle,
                                            const std::string& sentText,
                                            const std::function<void()>& rebind) {
  // Only kSent leaves the screen, and only after its alert button is tapped. A refusal or no
  // answer leaves the screen open with its text so the user can try again.
  switch (outcome) {
    case share_text::Outcome::kSent:
      tellThenLeave(sentTitle, sentText);
      break;
    case share_text::Outcome::kRefused:
      ui::showMessage(ms::kAlertTitle, ms::kShareFailed, ms::kOk);
      break;
    case share_text::Outcome::kNoAnswer:
      tellNoAnswer();
      break;
    case share_text::Outcome::kTokenInvalid:
      rebind();
      break;
  }
}

void ShareComposerController::tellThenLeave(const std::string& title, const std::string& text) {
  auto alert = ui::showMessage(title, text, ms::kOk);
  // The alert can outlive the screen. Once the screen is destroyed, the expired flag makes the
  // button do nothing.
  alert->onButton = [this, alive = lifetime_.aliveFlag()](int) {
    if (!alive.expired()) goBack();
  };
}

void ShareComposerController::tellNoAnswer() {
  ui::showMessage(ms::kAlertTitle, ms::kNoAnswer, ms::kOk);
}

bool ShareComposerController::shouldChangeText(ui::TextView& view, ui::TextRange range,
                                               const std::string& replacement) {
  // Sina is never refused an edit. Its length is enforced afterwards by the cut in
  // textViewDidChange.
  if (service_ == share_text::Service::kSina) return true;
  // Only what is added is limited: a long text (the NetEase one is not cut)
  // can always be shortened.
  if (replacement.empty()) return true;
  // range.location is taken as a byte offset and turned into a UTF-16 position. For example, a
  // caret at position 121 refuses typing, while at 120 an insertion still goes through, even a
  // long paste.
  return share_text::positionOf(view.text(), range.location) <= share_text::kEditLimit;
}

void ShareComposerController::textViewDidChange(ui::TextView& view) {
  // For example, a paste that makes 150 units is cut back to its first 140. A text of exactly 140
  // units is set again unchanged.
  if (service_ != share_text::Service::kNetEase && share_text::length(view.text()) >= share_text::kLimit)
    view.setText(share_text::cut(view.text()));
  updateLimits();
}

void ShareComposerController::updateLimits() {
  if (service_ == share_text::Service::kNetEase || !textView_) return;
  // Because the text is cut at kLimit, the counter shows 0 at the lowest.
  if (counter_) counter_->setText(std::to_string(share_text::remaining(textView_->text())));
  // Sending is possible only while there is some text.
  if (sendItem_) sendItem_->setEnabled(!textView_->text().empty());
}

void ShareComposerController::choosePicture() {
  std::vector<std::string> files;
  for (const auto& img : imageArray()) {
    // Each image's midImg, or nullopt when it has none, is resolved to a local path.
    auto path = WDRSysConfig::getImagePath(img.midImg.has_value() ? std::optional<std::string>(*img.midImg)
                                                                  : std::nullopt);
    std::error_code error;
    // The error_code overload makes a file-system error count as a missing file instead of
    // throwing. Only existing regular files are offered.
    if (path && std::filesystem::is_regular_file(*path, error)) files.push_back(*path);
  }
  // When no image exists locally, a suggestion is shown and the photo screen is not opened.
  if (files.empty()) {
    ui::showSuggestion(ms::kNoPictures);
    return;
  }
  PhotoArguments args;
  args.opener = this;
  args.pictures = files;
  args.value = 1;
  // The photo screen may call back after this screen is gone. The alive flag then drops the
  // choice.
  args.chosen = [this, alive = lifetime_.aliveFlag()](const std::string& file) {
    if (!alive.expired()) usePicture(file);
  };
  presentModalViewController(app_.registry().make(screens::kPhotoView, args), true);
}

void ShareComposerController::usePicture(const std::string& file) {
  // The path is kept for picture() and replaces any earlier choice, whether from the photo screen
  // or the camera.
  picture_ = file;
  pictureSlot_->setImage(ui::Image::fromFile(file));
}

void ShareComposerController::askCamera() {
  textView_->resignFirstResponder();
  // The sheet is held in sheet_ because its own callback keeps only a weak reference to it. The
  // picker is held in picker_, and this screen is its delegate.
  sheet_ = share_picture::sourceSheet([this](ui::ImagePickerSource source) {
    picker_ = std::make_shared<ui::ImagePicker>(source);
    picker_->setDelegate(this);
    presentModalViewController(picker_, true);
  });
  sheet_->show();
}

void ShareComposerController::didFinishPicking(ui::ImagePicker&, const std::vector<std::uint8_t>& image) {
  // The picker is dismissed first. The file name is made here on the interface thread, and the
  // scaling and writing run in the background.
  dismissModalViewController(true);
  // Scaled down and written as a JPEG off the interface thread.
  pictureWork_.run([image, file = share_picture::newFile()] { return share_picture::write(image, file); },
                   [this](std::optional<std::string> written) {
                     // When decoding or writing fails, the result is nullopt and the previous
                     // picture stays.
                     if (written) usePicture(*written);
                   });
}

void ShareComposerController::didCancel(ui::ImagePicker&) {
  // Cancelling only closes the picker. Any picture already chosen stays.
  dismissModalViewController(true);
}

}  // namespace wandora
