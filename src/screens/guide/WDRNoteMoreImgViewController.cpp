#include "screens/guide/WDRNoteMoreImgViewController.h"

#include <filesystem>

#include <fmt/format.h>

#include "core/WDRImageCache.h"
#include "core/WDRSysConfig.h"
#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "pages/WDRRecordTexts.h"
#include "platform/Bitmap.h"
#include "screens/common/LocalPage.h"
#include "screens/common/ScreenNames.h"
#include "screens/guide/GuideServices.h"
#include "screens/guide/GuideStyle.h"
#include "server/WDRAppCache.h"
#include "server/WDRComment.h"
#include "server/WDRMember.h"
#include "ui/BackButton.h"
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

WDRNoteMoreImgViewController::WDRNoteMoreImgViewController(AppContext& app, WDRNote note, bool isFavor)
    : app_(app), note_(std::move(note)), isFavor_(isFavor) {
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
  loadLocalPage(*web_, hasPictures() ? kPicturePage : kTextPage);
}

void WDRNoteMoreImgViewController::viewWillAppear(bool animated) {
  FullScreenController::viewWillAppear(animated);
  ui::UINavgationBar_titleview::applyTitle(*this, note_.title.value_or(""));
  if (WDRAppCache::getIsLogin())
    if (auto member = WDRAppCache::getCurrentMember()) memberID_ = member->memberId;
}

void WDRNoteMoreImgViewController::loadCoverPictures() {
  // Local copies now; the others come from the image server off the
  // interface thread and replace the default picture when they arrive.
  std::vector<ui::Image> slots;
  std::vector<std::string> missing;
  for (const auto& image : note_.imgArray) {
    auto local = WDRSysConfig::getImagePath(image.midImg);
    std::optional<ui::Image> picture;
    if (isFile(local)) picture = slotPicture(*local);
    slots.push_back(picture.value_or(ui::Image::named(gs::kPicturePlaceholder)));
    missing.push_back(picture || !image.midImg ? std::string() : *image.midImg);
  }
  coverFlow_->setImages(slots);
  if (!WDRSysConfig::isNetworkReachable()) return;
  pictures_.run(
      [missing, fetch = app_.services<GuideServices>().fetchPicture] {
        std::vector<std::optional<ui::Image>> fetched;
        for (const auto& path : missing) {
          std::optional<ui::Image> picture;
          if (!path.empty())
            if (auto file = fetch(path); !file.empty()) picture = slotPicture(file);
          fetched.push_back(std::move(picture));
        }
        return fetched;
      },
      [this](std::vector<std::optional<ui::Image>> fetched) {
        auto slots = coverFlow_->images();
        for (std::size_t i = 0; i < fetched.size() && i < slots.size(); ++i)
          if (fetched[i]) slots[i] = *fetched[i];
        const int current = coverFlow_->currentIndex();
        coverFlow_->setImages(std::move(slots));
        coverFlow_->setCurrentIndex(current);
      });
}

std::string WDRNoteMoreImgViewController::pictureObject(int index) {
  return WDRRecordTexts::convertImgToString(note_.imgArray[static_cast<std::size_t>(index)]);
}

void WDRNoteMoreImgViewController::didFinishLoad(ui::WebView& web) {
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
  comments_.run(
      [page, noteId = note_.noteId, memberId = memberID_, services = app_.services<GuideServices>()] {
        std::vector<std::string> wanted;
        auto answer = WDRPagePayloads::commentList(
            services.commentPage(page, WDRComment::kTypeNote, noteId, memberId),
            [&wanted](const std::string& picture) { wanted.push_back(picture); });
        return std::make_pair(answer, wanted);
      },
      [this](std::pair<std::optional<std::string>, std::vector<std::string>> result) {
        ui::removeWaitView();
        web_->evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kGetCMList, result.first));
        if (result.second.empty()) return;
        // Member pictures come after the list; the page swaps them in.
        memberPictures_.run(
            [wanted = result.second, fetch = app_.services<GuideServices>().fetchPicture] {
              for (const auto& picture : wanted)
                fetch(picture);
            },
            [this] { web_->evaluateJavaScript(WDRPageScripts::call(WDRPageScripts::kReplaceImg)); });
      },
      [] { ui::removeWaitView(); });
}

bool WDRNoteMoreImgViewController::shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType) {
  return navigation_.shouldStartLoad(url);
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
