/*
 * Shows a picture note: viewDidLoad stacks the picture strip, a facts label, a call button beside
 * the address, the note page in a web view and the action bar, moving y down as each is placed.
 * The facts start from the note itself and are replaced by its hotspot's once the background
 * lookup returns. When the page finishes loading, the formatted note is pushed into it and the
 * first comment page is asked for. Later commands from the page come through navigation_ to the
 * handlers registerCommands sets, and the bar's buttons act on the note's hotspot and channel.
 */
#include "screens/channels/WDRScenicSpotsInfoController.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/WDRSysConfig.h"
#include "pages/WDRFormatter.h"
#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "pages/WDRRecordTexts.h"
#include "platform/Context.h"
#include "screens/channels/ChannelsServices.h"
#include "screens/channels/DetailPictureStrip.h"
#include "screens/channels/FavouriteButton.h"
#include "screens/channels/WDRHotspotsInfoViewController.h"
#include "screens/common/AppContext.h"
#include "screens/common/AppPalette.h"
#include "screens/common/DetailPageCommands.h"
#include "screens/common/HotspotOpening.h"
#include "screens/common/ImageBinding.h"
#include "screens/common/LocalPage.h"
#include "screens/common/NetworkNeeded.h"
#include "screens/common/PageForms.h"
#include "screens/common/PageLinks.h"
#include "screens/common/PhoneDialer.h"
#include "screens/common/ScreenNames.h"
#include "server/WDRMember.h"
#include "server/WDRMemberSession.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"
#include "ui/NotificationCenter.h"
#include "ui/PageControl.h"
#include "ui/ScreenHelpers.h"
#include "ui/ScrollView.h"
#include "ui/UINavgationBar_titleview.h"

namespace wandora {
namespace {

constexpr const char* kTitle = "温馨提示";
constexpr double kStripHeight = 150;
constexpr double kBarHeight = 49;

bool present(const std::optional<std::string>& text) {
  return text && !text->empty();
}

}  // namespace

WDRScenicSpotsInfoController::WDRScenicSpotsInfoController(AppContext& app, const NoteArguments& args)
    : app_(app), note_(args.note) {
  setTitle(note_.title.value_or(""));
  hidesBottomBarWhenPushed = true;
}

WDRScenicSpotsInfoController::~WDRScenicSpotsInfoController() {
  // Both views are held by shared pointers that other holders, such as the view tree, can keep
  // alive; clearing their delegates stops callbacks into a controller that is gone.
  if (web_) web_->setDelegate(nullptr);
  if (pictureStrip_) pictureStrip_->setDelegate(nullptr);
}

void WDRScenicSpotsInfoController::viewDidLoad() {
  ui::BackButton::install(*this);
  // y is the top of the next view to place; buildPictures adds the strip height only when there
  // are pictures, so without pictures the facts label starts at 0.
  double y = 0;
  buildPictures(y);
  auto root = view();
  const auto bounds = root->bounds();
  facts_ = std::make_shared<ui::Label>(ui::Rect(10, y, bounds.size.width - 20, 62));
  facts_->setFont(ui::Font::named("Helvetica", 14));
  facts_->setNumberOfLines(0);
  root->addSubview(facts_);
  // The facts label is 62 high with a 2-point gap, so with a strip the call row sits at 150 + 64 =
  // 214.
  y += 64;
  // The call button takes the left half and the address the right: on a 320-wide screen the button
  // spans 10 to 155 and the address 160 to 310.
  call_ = std::make_shared<ui::Button>(ui::Rect(10, y, bounds.size.width / 2 - 15, 28));
  call_->setTitleFont(ui::Font::system(13));
  call_->setTitleColor(palette::kLink);
  call_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { askAndDial(telephone_); });
  root->addSubview(call_);
  address_ = std::make_shared<ui::Label>(ui::Rect(bounds.size.width / 2, y, bounds.size.width / 2 - 10, 28));
  address_->setFont(ui::Font::system(12));
  root->addSubview(address_);
  y += 30;
  // The note's own text is shown at once, so the screen is filled even when there is no hotspot to
  // look up or the lookup finds none.
  showFacts(std::nullopt);
  // A hotspot id of zero or less means there is nothing to look up. The work copies the service
  // function and the id, so it reads nothing of this controller.
  if (note_.hotspotId > 0) {
    lookup_.run(
        [get = app_.services<ChannelsServices>().getHotspotById, id = note_.hotspotId] { return get(id); },
        [this](std::optional<WDRHotspot> hotspot) { showFacts(hotspot); });
  }
  // The web view fills what is left between the call row and the bar: the view height minus y
  // minus 49.
  web_ =
      std::make_shared<ui::WebView>(ui::Rect(0, y, bounds.size.width, bounds.size.height - y - kBarHeight));
  web_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  web_->setDelegate(this);
  root->addSubview(web_);
  // The commands are registered before the page starts loading, so they are in place for anything
  // the page sends.
  registerCommands();
  const auto pages = platform::ctx().resources / "pages";
  // The page is read whole; if the file cannot be opened, nothing is read and an empty string is
  // loaded.
  std::ifstream in(pages / kPage, std::ios::binary);
  std::stringstream html;
  html << in.rdbuf();
  // The base URL is the pages folder with a trailing slash, so relative links in the page resolve
  // against that folder.
  web_->loadHTMLString(html.str(), "file://" + pages.string() + "/");
  bar_ = std::make_shared<WDRButtomView>(
      ui::Rect(0, bounds.size.height - kBarHeight, bounds.size.width, kBarHeight),
      std::vector<std::string>{"导航", "位置", "收藏", "分享"},
      std::vector<std::string>{"hometabs_icon_e_1n.png", "hometabs_icon_e_3n.png", "hometabs_icon_e_4n.png",
                               "hometabs_icon_e_5n.png"},
      0);
  bar_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleTopMargin);
  bar_->buttomDelegate = this;
  root->addSubview(bar_);
  // The favourite button is given house_, the same work putInHouse uses, and the note's channel id
  // rather than its note id.
  favourite_button::show(house_, app_.services<ChannelsServices>(), note_.channelId, bar_);
  // The stored identifier: the member's record may have to come from the
  // server, which is not asked on the interface thread.
  memberID_ = WDRMemberSession::memberId();
}

void WDRScenicSpotsInfoController::buildPictures(double& y) {
  // A note without pictures gets no strip and no dots, and y is left as it was.
  if (note_.imgArray.empty()) return;
  auto root = view();
  const double width = root->bounds().size.width;
  auto strip = makeDetailPictureStrip(*this, app_, note_.imgArray, ui::Rect(0, y, width, kStripHeight));
  // With this controller as the strip's delegate, scrollViewDidEndDecelerating can move the marked
  // dot.
  strip->setDelegate(this);
  pictureStrip_ = strip;
  root->addSubview(strip);
  // The dots are built only for two or more pictures.
  if (note_.imgArray.size() > 1) {
    // The page indicator: one dot a picture, the shown one marked.
    auto dots = std::make_shared<ui::View>(ui::Rect(0, y + kStripHeight - 16, width, 12));
    // Each dot takes 14 points: a 10-point dot and a 4-point gap. With 3 pictures on a 320 width,
    // start = (320 - 42) / 2 = 139, so the dots sit at 139, 153 and 167.
    const double start = (width - 14.0 * static_cast<double>(note_.imgArray.size())) / 2;
    for (std::size_t i = 0; i < note_.imgArray.size(); ++i) {
      auto dot = std::make_shared<ui::ImageView>(ui::Rect(start + 14.0 * static_cast<double>(i), 0, 10, 10));
      dot->setImage(ui::Image::named(i == 0 ? "bg_radiobtn_p.png" : "bg_radiobtn_n.png"));
      dots->addSubview(dot);
      pictureDots_.push_back(dot);
    }
    root->addSubview(dots);
  }
  y += kStripHeight;
}

void WDRScenicSpotsInfoController::scrollViewDidEndDecelerating(ui::ScrollView& strip) {
  // A negative page is taken as 0. A page past the last dot matches no index, so then no dot is
  // marked.
  const auto shown = static_cast<std::size_t>(std::max(0, strip.currentPage()));
  for (std::size_t i = 0; i < pictureDots_.size(); ++i)
    pictureDots_[i]->setImage(ui::Image::named(i == shown ? "bg_radiobtn_p.png" : "bg_radiobtn_n.png"));
}

void WDRScenicSpotsInfoController::showFacts(const std::optional<WDRHotspot>& hotspot) {
  // The hotspot's facts are used only when the lookup found one with a non-empty opening start,
  // offer price or reference price. Otherwise, as on the first call with nullopt, the note's
  // introduction is shown.
  if (hotspot &&
      (present(hotspot->businessStart) || present(hotspot->prePrice) || present(hotspot->refPrice))) {
    // With an end time the hours read start-end, and a missing start leaves just "-" and the end.
    // Without an end the no-information text is shown, even when a start exists.
    const std::string hours = hotspot->businessEnd
                                  ? hotspot->businessStart.value_or("") + "-" + *hotspot->businessEnd
                                  : std::string("暂无信息");
    // Each price falls back only when it is absent; a present but empty price is shown empty.
    facts_->setText("营业时间: " + hours + "\n优惠价: " + hotspot->prePrice.value_or("暂无信息") +
                    "\n参考价: " + hotspot->refPrice.value_or("暂无信息"));
    telephone_ = WDRHotspotsInfoViewController::telephoneOf(*hotspot);
    address_->setText(present(hotspot->address) ? *hotspot->address : "暂无信息");
  } else {
    facts_->setText(note_.intro.value_or(""));
    address_->setText("暂无信息");
    // Without hotspot facts the number is taken from the note's content. If none is found,
    // telephoneOf is given an empty hotspot, and that gives the number shown.
    auto number = WDRFormatter::getCallNum(note_.content);
    WDRHotspot none;
    telephone_ = number ? *number : WDRHotspotsInfoViewController::telephoneOf(none);
  }
  // The button's title is the number it dials, reset on each call so it follows the latest facts.
  call_->setTitle(telephone_);
}

void WDRScenicSpotsInfoController::viewWillAppear(bool) {
  ui::UINavgationBar_titleview::applyTitle(*this, note_.title.value_or(""));
  // HiddenTab here is paired with ShowTab in viewDidDisappear, one post each way for every time
  // the screen is shown.
  ui::NotificationCenter::defaultCenter().post("HiddenTab");
}
void WDRScenicSpotsInfoController::viewDidDisappear(bool) {
  ui::NotificationCenter::defaultCenter().post("ShowTab");
}

void WDRScenicSpotsInfoController::didFinishLoad(ui::WebView& web) {
  quietPageScrolling(web);
  auto formatted = WDRRecordTexts::getFormatterContent(note_);
  // The note is formatted on the native side and handed to the page's script only after the load,
  // once the page's script has been loaded.
  web.evaluateJavaScript(
      WDRPageScripts::call(WDRPageScripts::kGetNoteInfo, WDRPagePayloads::formattedContent(formatted)));
  // The page lists comments and asks for their later pages; the first one is
  // fetched here, as the note detail does (the page offers "more" only once
  // a page has arrived).
  if (WDRSysConfig::isNetworkReachable()) fetchComments(0);
}

bool WDRScenicSpotsInfoController::shouldStartLoad(ui::WebView&, const std::string& url,
                                                   ui::NavigationType type) {
  // Navigation choices go to the shared page helpers through navigation_, which carries this
  // screen's kind and the registered commands.
  return pageShouldStartLoad(navigation_, url, type);
}

bool WDRScenicSpotsInfoController::shouldStartFrameLoad(ui::WebView&, const std::string& url,
                                                        ui::NavigationType) {
  return pageShouldStartFrameLoad(navigation_, url);
}

void WDRScenicSpotsInfoController::registerCommands() {
  // Navigation needs the network but the map does not. Comment and supplement return whether their
  // send started, for the page.
  registerDetailPageCommands(
      navigation_,
      {.moreComments = [this](int page) { fetchComments(page); },
       .comment = [this](const std::string& content, int level) { return sendComment(content, level); },
       .supplement = [this](const std::string& content) { return sendSupplement(content); },
       .toNav = [this](std::int32_t id) { openHotspot(screens::kNavView, id, true); },
       .toMap = [this](std::int32_t id) { openHotspot(screens::kHotspotMap, id, false); }});
}

void WDRScenicSpotsInfoController::fetchComments(int page) {
  ui::showWaitView(std::nullopt);
  const auto& services = app_.services<ChannelsServices>();
  // The member id is copied when the fetch starts, so a member id learned later only affects later
  // fetches. comments_ loads member pictures through fetchMemberPicture and writes the list into
  // the web view.
  comments_.fetch([get = services.getCMList, page, target = note_.noteId,
                   member = memberID_] { return get(page, 1, target, member); },
                  services.fetchMemberPicture, *web_);
}

bool WDRScenicSpotsInfoController::sendComment(const std::string& content, int level) {
  // Once the send succeeds, the thanks is queued before the refetch of page 0, so the list that
  // shows the new comment carries it. The sender's member id is kept for later fetches.
  return sendNoteComment(noteForm(), send_, app_.services<ChannelsServices>().addComment, content, level,
                         *web_, [this](int memberId) {
                           comments_.thankOnNextList();
                           memberID_ = memberId;
                           fetchComments(0);
                         });
}

bool WDRScenicSpotsInfoController::sendSupplement(const std::string& content) {
  // When no member comes back the page is told false; otherwise the member's id is kept, as after
  // a comment.
  auto member =
      sendNoteSupplement(noteForm(), supplement_, app_.services<ChannelsServices>().addAddContent, content);
  if (!member) return false;
  memberID_ = member->memberId;
  return true;
}

NotePageForm WDRScenicSpotsInfoController::noteForm() {
  // A fresh form is built on each call from the app, this screen, the note id and kTitle.
  return {app_, *this, note_.noteId, kTitle};
}

void WDRScenicSpotsInfoController::openHotspot(const char* screen, std::int32_t hotspotId,
                                               bool needsNetwork) {
  // The network is checked before the id, so an unreachable network is reported even for a bad id.
  // An id of zero or less is ignored without a message.
  if (needsNetwork && !networkReachableOrTell()) return;
  if (hotspotId <= 0) return;
  openHotspotScreen(app_, *this, lookup_, app_.services<ChannelsServices>().getHotspotById, screen,
                    hotspotId);
}

void WDRScenicSpotsInfoController::toNavMap() {
  // The bar acts on the note's own hotspot id; navigation needs the network and the map does not.
  openHotspot(screens::kNavView, note_.hotspotId, true);
}
void WDRScenicSpotsInfoController::showHotspotMap() {
  openHotspot(screens::kHotspotMap, note_.hotspotId, false);
}

void WDRScenicSpotsInfoController::putInHouse(ui::Button& button) {
  // Favourites are kept by channel, so the note's channel id is toggled.
  favourite_button::toggle(house_, app_.services<ChannelsServices>(), note_.channelId, button);
}

void WDRScenicSpotsInfoController::shareMicBo() {
  // Sharing needs the network. The arguments carry this screen and the note, and the menu is
  // toggled open or closed above the bar's height.
  if (!networkReachableOrTell()) return;
  ShareArguments args;
  args.opener = this;
  args.note = note_;
  shareMenu_.toggle(app_, *this, args, kBarHeight);
}

}  // namespace wandora
