#include "screens/guide/WDRNoteMoreImgViewController.h"

#include <filesystem>

#include <fmt/format.h>

#include "core/WDRImageCache.h"
#include "core/WDRSysConfig.h"
#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "pages/WDRRecordTexts.h"
#include "platform/Bitmap.h"
#include "platform/SystemServices.h"
#include "screens/common/DetailPageCommands.h"
#include "screens/common/HotspotOpening.h"
#include "screens/common/LocalPage.h"
#include "screens/common/NetworkNeeded.h"
#include "screens/common/PageForms.h"
#include "screens/common/PageLinks.h"
#include "screens/common/ScreenNames.h"
#include "screens/common/ShareMenu.h"
#include "screens/guide/GuideServices.h"
#include "screens/guide/GuideStyle.h"
#include "server/WDRComment.h"
#include "server/WDRMember.h"
#include "server/WDRMemberSession.h"
#include "ui/Animation.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"
#include "ui/NotificationCenter.h"
#include "ui/ScreenHelpers.h"
#include "ui/UINavgationBar_titleview.h"

namespace wandora {

namespace gs = guide_style;

namespace {

// A picture file scaled to a cover-flow slot; none when it cannot be read.
std::optional<ui::Image> slotPicture(const std::string& file) {
  auto bitmap = platform::decodeBitmapFile(file);
  if (!bitmap) return std::nullopt;
  return ui::Image::fromBytes(
      platform::encodePng(WDRImageCache::transformWidth(*bitmap, gs::kCoverSlotWidth, gs::kCoverSlotHeight)));
}

constexpr const char* kAlertTitle = "温馨提示";
constexpr double kBarTop = 370;
constexpr double kBarHeight = 50;
const ui::Rect kShareMenuHidden(320, 262, 85, 108);
constexpr double kShareMenuShownX = 232;
constexpr double kShareSeconds = 0.5;
constexpr double kKeyboardSeconds = 0.3;
constexpr double kKeyboardLift = 110;
constexpr double kLiftedWidth = 320;
constexpr double kLiftedHeight = 373;

// Whether the share menu is out: one flag for the whole process, as every
// note screen shares it.
bool shareFlag = false;

const char* barIcon(const std::string& title) {
  if (title == "导航") return "hometabs_icon_e_1n.png";
  if (title == "位置") return "hometabs_icon_e_3n.png";
  if (title == "收藏") return "hometabs_icon_e_4n.png";
  return "hometabs_icon_e_5n.png";
}

bool isFile(const std::optional<std::string>& path) {
  std::error_code error;
  return path && std::filesystem::is_regular_file(*path, error);
}

}  // namespace

std::optional<std::string> WDRNoteMoreImgViewController::screenFor(const WDRNote& note) {
  if (note.isMoreImg == 0 && note.imgCount > 0) return std::string(screens::kScenicSpotsInfo);
  if (note.isMoreImg == 1 || (note.isMoreImg == 0 && note.imgCount == 0))
    return std::string(screens::kNoteMoreImg);
  return std::nullopt;
}

std::vector<std::string> WDRNoteMoreImgViewController::barTitles(bool hasHotspot, bool isFavor) {
  std::vector<std::string> titles;
  if (hasHotspot) titles = {"导航", "位置"};
  if (!isFavor) titles.push_back("收藏");
  titles.push_back("分享");
  return titles;
}

bool WDRNoteMoreImgViewController::shareMenuShown() {
  return shareFlag;
}

WDRNoteMoreImgViewController::WDRNoteMoreImgViewController(AppContext& app, WDRNote note, bool isFavor)
    : app_(app), note_(std::move(note)), isFavor_(isFavor) {
  registerCommands();
  navigation_.on(WDRPageNavigation::kGetMore, [this](const WDRPageNavigation::Parameters& parameters) {
    int page = 0;
    if (auto ps = parameters.find("ps"); ps != parameters.end()) {
      try {
        page = std::stoi(ps->second);
      } catch (const std::exception&) {
        return false;
      }
    }
    ui::showWaitView(std::nullopt);
    fetchComments(page);
    return false;
  });
}

void WDRNoteMoreImgViewController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  upper_ = std::make_shared<ui::View>(root->bounds());
  upper_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  root->addSubview(upper_);
  if (hasPictures()) {
    coverFlow_ = std::make_shared<ui::CoverFlow>(ui::Rect(0, 0, gs::kCoverFlowWidth, gs::kCoverFlowHeight));
    coverFlow_->setBackgroundColor(ui::kClear);
    coverFlow_->setDelegate(this);
    coverFlow_->setAccessibilityLabel("图片浏览");
    upper_->addSubview(coverFlow_);
    web_ = std::make_shared<ui::WebView>(
        ui::Rect(0, gs::kCoverFlowHeight, root->bounds().width(), gs::kNotePictureTextHeight));
    loadCoverPictures();
  } else {
    web_ = std::make_shared<ui::WebView>(upper_->bounds());
    web_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  }
  web_->setDelegate(this);
  upper_->addSubview(web_);
  buildShareMenu();
  loadLocalPage(*web_, hasPictures() ? kPicturePage : kTextPage);
}

void WDRNoteMoreImgViewController::viewWillAppear(bool animated) {
  FullScreenController::viewWillAppear(animated);
  // The member of this moment (one who logged out meanwhile is not acted
  // for), by the stored identifier: his record may have to come from the
  // server, which is not asked on the interface thread.
  memberID_ = WDRMemberSession::memberId();
  // Choosing a service takes the menu off the screen: back from the share
  // screen, it is put back where it was.
  if (shareMenu_ && !shareMenu_->view()->superview()) view()->addSubview(shareMenu_->view());
  buildBar();
  auto& center = ui::NotificationCenter::defaultCenter();
  center.removeObserver(this);
  center.addObserver(this, ui::kKeyboardDidShowNotification, [this](const ui::Notification& n) {
    double height = 0;
    if (auto frame = n.userInfo.find(ui::kKeyboardFrameKey); frame != n.userInfo.end())
      if (const auto* rect = std::any_cast<ui::Rect>(&frame->second)) height = rect->height();
    keyboardShown(height);
  });
  center.addObserver(this, ui::kKeyboardDidHideNotification,
                     [this](const ui::Notification&) { keyboardHidden(); });
  ui::UINavgationBar_titleview::applyTitle(*this, note_.title.value_or(""));
}

void WDRNoteMoreImgViewController::viewDidDisappear(bool animated) {
  if (bar_) {
    bar_->removeFromSuperview();
    bar_.reset();
  }
  ui::NotificationCenter::defaultCenter().removeObserver(this);
  FullScreenController::viewDidDisappear(animated);
}

void WDRNoteMoreImgViewController::buildBar() {
  if (bar_) bar_->removeFromSuperview();
  // The bar shows the note as a favourite of the logged-in member, or of
  // anybody when nobody is logged in.
  const bool housed = app_.services<GuideServices>().isInHouse(note_.channelId, memberID_);
  auto titles = barTitles(note_.hotspotId > 0, isFavor_);
  std::vector<std::string> icons;
  for (const auto& title : titles)
    icons.emplace_back(barIcon(title));
  bar_ = std::make_shared<WDRButtomView>(ui::Rect(0, kBarTop, view()->bounds().width(), kBarHeight), titles,
                                         icons, housed ? 1 : 0);
  bar_->buttomDelegate = this;
  view()->addSubview(bar_);
  if (shareMenu_) view()->bringSubviewToFront(shareMenu_->view().get());
}

void WDRNoteMoreImgViewController::buildShareMenu() {
  // The content screens' share menu, placed just outside the right edge (or
  // already in, when a note screen left the flag set); its buttons push the
  // chosen share screen with the note on this screen's stack.
  ShareArguments args;
  args.opener = this;
  args.note = note_;
  shareMenu_ = app_.registry().make(screens::kShareMicBo, args);
  if (!shareMenu_) return;
  auto frame = kShareMenuHidden;
  if (shareFlag) frame.origin.x = kShareMenuShownX;
  shareMenu_->view()->setFrame(frame);
  view()->addSubview(shareMenu_->view());
}

void WDRNoteMoreImgViewController::keyboardShown(double keyboardHeight) {
  ui::Animator::current().animate(kKeyboardSeconds, [this, keyboardHeight] {
    upper_->setFrame(ui::Rect(0, kKeyboardLift - keyboardHeight, kLiftedWidth, kLiftedHeight));
  });
}

void WDRNoteMoreImgViewController::keyboardHidden() {
  ui::Animator::current().animate(kKeyboardSeconds, [this] {
    auto frame = upper_->frame();
    frame.origin.y = 0;
    upper_->setFrame(frame);
  });
}

void WDRNoteMoreImgViewController::registerCommands() {
  registerDetailPageCommands(
      navigation_,
      {.comment = [this](const std::string& content, int level) { return sendComment(content, level); },
       .supplement = [this](const std::string& content) { return sendSupplement(content); },
       .toNav =
           [this](std::int32_t id) {
             if (!networkReachableOrTell()) return;
             openHotspot(screens::kNavView, id);
           },
       .toMap = [this](std::int32_t id) { openHotspot(screens::kHotspotMap, id); }});
}

bool WDRNoteMoreImgViewController::sendComment(const std::string& content, int level) {
  return sendNoteComment(noteForm(), send_, app_.services<GuideServices>().addComment, content, level, *web_,
                         [this](int memberId) {
                           comments_.thankOnNextList();
                           memberID_ = memberId;
                           ui::showWaitView(std::nullopt);
                           fetchComments(0);
                         });
}

bool WDRNoteMoreImgViewController::sendSupplement(const std::string& content) {
  auto member =
      sendNoteSupplement(noteForm(), supplement_, app_.services<GuideServices>().addAddContent, content);
  if (!member) return false;
  memberID_ = member->memberId;
  return true;
}

NotePageForm WDRNoteMoreImgViewController::noteForm() {
  return {app_, *this, note_.noteId, kAlertTitle};
}

void WDRNoteMoreImgViewController::openHotspot(const char* screen, std::int32_t hotspotId) {
  openHotspotScreen(app_, *this, lookup_, app_.services<GuideServices>().hotspotById, screen, hotspotId);
}

void WDRNoteMoreImgViewController::toNavMap() {
  if (!networkReachableOrTell()) return;
  openHotspot(screens::kNavView, note_.hotspotId);
}

void WDRNoteMoreImgViewController::showHotspotMap() {
  openHotspot(screens::kHotspotMap, note_.hotspotId);
}

void WDRNoteMoreImgViewController::putInHouse(ui::Button& button) {
  const bool favourite = app_.services<GuideServices>().putInHouse(note_.channelId, memberID_);
  button.setImage(ui::Image::named(favourite ? WDRButtomView::kHousedImage : barIcon("收藏")));
}

void WDRNoteMoreImgViewController::shareMicBo() {
  if (!networkReachableOrTell()) return;
  shareFlag = !shareFlag;
  if (!shareMenu_) return;
  auto menu = shareMenu_->view();
  view()->bringSubviewToFront(menu.get());
  ui::Animator::current().animate(kShareSeconds, [menu] {
    auto frame = menu->frame();
    frame.origin.x = shareFlag ? kShareMenuShownX : kShareMenuHidden.x();
    menu->setFrame(frame);
  });
}

void WDRNoteMoreImgViewController::loadCoverPictures() {
  // The strip shows the default picture in every slot at once; the pictures
  // are decoded and scaled off the interface thread (local copies first, the
  // others fetched from the image server when it is reachable) and replace
  // the default when they arrive, so a note of many pictures opens at once.
  coverFlow_->setImages(
      std::vector<ui::Image>(note_.imgArray.size(), ui::Image::named(gs::kPicturePlaceholder)));
  std::vector<std::optional<std::string>> paths;
  for (const auto& image : note_.imgArray)
    paths.push_back(image.midImg);
  pictures_.run(
      [paths, online = WDRSysConfig::isNetworkReachable(),
       fetch = app_.services<GuideServices>().fetchPicture] {
        std::vector<std::optional<ui::Image>> loaded;
        for (const auto& path : paths) {
          std::optional<ui::Image> picture;
          if (auto local = WDRSysConfig::getImagePath(path); isFile(local)) picture = slotPicture(*local);
          if (!picture && online && path)
            if (auto file = fetch(*path); !file.empty()) picture = slotPicture(file);
          loaded.push_back(std::move(picture));
        }
        return loaded;
      },
      [this](std::vector<std::optional<ui::Image>> loaded) {
        auto slots = coverFlow_->images();
        for (std::size_t i = 0; i < loaded.size() && i < slots.size(); ++i)
          if (loaded[i]) slots[i] = *loaded[i];
        const int current = coverFlow_->currentIndex();
        coverFlow_->setImages(std::move(slots));
        coverFlow_->setCurrentIndex(current);
      });
}

std::string WDRNoteMoreImgViewController::pictureObject(int index) {
  return WDRRecordTexts::convertImgToString(note_.imgArray[static_cast<std::size_t>(index)]);
}

void WDRNoteMoreImgViewController::didFinishLoad(ui::WebView& web) {
  quietPageScrolling(web);
  const bool pictures = hasPictures() && !note_.imgArray.empty();
  if (!WDRSysConfig::isNetworkReachable()) {
    web.evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kHiddenCommentArea));
    web.evaluateJavaScript(
        WDRPageScripts::call(WDRPageScripts::kGetNoteInfo, WDRRecordTexts::noteContent(note_)));
    if (pictures)
      web.evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kChangeContent, pictureObject(0)));
    return;
  }
  if (!hasPictures()) {
    web.evaluateJavaScript(
        WDRPageScripts::call(WDRPageScripts::kGetNoteInfo, WDRRecordTexts::noteContent(note_)));
  } else {
    if (pictures)
      web.evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kChangeContent, pictureObject(0)));
    web.evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kTestStars));
  }
  ui::showWaitView(fmt::format("［功能说明］\"{}信息\"载入中", note_.title.value_or("")));
  fetchComments(0);
}

void WDRNoteMoreImgViewController::fetchComments(int page) {
  const auto& services = app_.services<GuideServices>();
  comments_.fetch([get = services.commentPage, page, noteId = note_.noteId,
                   memberId = memberID_] { return get(page, WDRComment::kTypeNote, noteId, memberId); },
                  services.fetchPicture, *web_);
}

bool WDRNoteMoreImgViewController::shouldStartLoad(ui::WebView&, const std::string& url,
                                                   ui::NavigationType type) {
  return pageShouldStartLoad(navigation_, url, type);
}

bool WDRNoteMoreImgViewController::shouldStartFrameLoad(ui::WebView&, const std::string& url,
                                                        ui::NavigationType) {
  return pageShouldStartFrameLoad(navigation_, url);
}

void WDRNoteMoreImgViewController::coverFlowDidSelect(ui::CoverFlow&, int index) {
  if (index < 0 || index >= static_cast<int>(note_.imgArray.size())) return;
  web_->evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kChangeContent, pictureObject(index)));
}

void WDRNoteMoreImgViewController::coverFlowDidTapCurrent(ui::CoverFlow&, int index) {
  PhotoArguments args;
  args.opener = this;
  args.index = index;
  const auto base = WDRSysConfig::getWebDimg().value_or("");
  for (const auto& image : note_.imgArray) {
    const auto& path = image.bigImg ? image.bigImg : image.midImg;
    args.pictures.push_back(path ? base + *path : std::string());
  }
  presentModalViewController(app_.registry().make(screens::kPhotoView, args), true);
}

}  // namespace wandora
