/*
 * Shows one hotspot's detail screen: a picture strip, fact lines, a phone button and address, two
 * tabs that switch between a web page of details and a native comment list, a bottom action bar
 * and an audio commentary player. viewDidLoad builds the views top to bottom, passing a running y
 * so each builder places its views below the previous one and records the header views in header_.
 * It then loads a bundled online or offline page whose script commands registerCommands wires up.
 * layoutContent alone positions the tabs, web view and comment area, from headerHeight_, the shown
 * tab and slid_ (the room the player bar takes). Service calls are handed to worker objects whose
 * results and failures come back to the lambdas given here.
 */
#include "screens/channels/WDRHotspotsInfoViewController.h"

#include <any>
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
#include "screens/common/AppContext.h"
#include "screens/common/AppPalette.h"
#include "screens/common/DetailPageCommands.h"
#include "screens/common/DownloadNotice.h"
#include "screens/common/HotspotOpening.h"
#include "screens/common/ImageBinding.h"
#include "screens/common/LocalPage.h"
#include "screens/common/NetworkNeeded.h"
#include "screens/common/PageForms.h"
#include "screens/common/PageLinks.h"
#include "screens/common/PhoneDialer.h"
#include "screens/common/ScreenNames.h"
#include "server/WDRAppCache.h"
#include "server/WDRColContentService.h"
#include "server/WDRMember.h"
#include "server/WDRMemberSession.h"
#include "ui/Alert.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"
#include "ui/NotificationCenter.h"
#include "ui/ScreenHelpers.h"
#include "ui/UINavgationBar_titleview.h"

namespace wandora {
namespace {

constexpr const char* kTitle = "温馨提示";
constexpr const char* kOk = "确定";
// Picture strip, bottom action bar and tab heights; the action bar height is also kept clear by
// the player, the comments and the share menu.
constexpr double kStripHeight = 150;
constexpr double kBarHeight = 49;
constexpr double kTabHeight = 30;
// The guide operator's service telephone (configuration "Service Phone").
constexpr const char* kServicePhoneKey = "Service Phone";
// Last fallback in telephoneOf, used when neither the hotspot's phone nor the configuration
// supplies a number.
constexpr const char* kDefaultServicePhone = "4008005166";

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string, so the
// web view then loads an empty page.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Counts characters, not bytes: one Chinese character is one character.
bool shorterThanTwo(const std::optional<std::string>& text) {
  // A missing value counts as shorter than two, so every caller treats absent and near-empty
  // fields alike.
  if (!text) return true;
  std::size_t characters = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a three-byte character
  // adds 1: "-" gives 1 (short) while a two-character word gives 2 (not short).
  for (unsigned char c : *text)
    characters += (c & 0xC0) != 0x80;
  return characters < 2;
}

}  // namespace

// Copies the hotspot and its favourite flag from the arguments; a missing name gives an empty
// title.
WDRHotspotsInfoViewController::WDRHotspotsInfoViewController(AppContext& app, const HotspotArguments& args)
    : app_(app), hotspot_(args.hotspot), isFavor_(args.isFavor) {
  setTitle(hotspot_.hotspotName.value_or(""));
  hidesBottomBarWhenPushed = true;
}

// Clears the web view's delegate pointer so no web callback can reach this object once it is
// destroyed.
WDRHotspotsInfoViewController::~WDRHotspotsInfoViewController() {
  if (web_) web_->setDelegate(nullptr);
}

// Takes the hotspot's own phone only if it has at least two characters; "" or "0" falls through to
// the configured service phone, and then to the built-in default.
std::string WDRHotspotsInfoViewController::telephoneOf(const WDRHotspot& hotspot) {
  if (!shorterThanTwo(hotspot.phone)) return *hotspot.phone;
  return WDRSysConfig::getStringValue(kServicePhoneKey).value_or(kDefaultServicePhone);
}

// Always starts with navigation, then position and share; commentary and favourite are optional,
// so the bar has three to five buttons. buildBar maps each title back to its icon by text, so the
// titles here and there must match.
std::vector<std::string> WDRHotspotsInfoViewController::barTitles(bool audio, bool isFavor) {
  std::vector<std::string> titles = {"导航"};
  if (audio) titles.push_back("讲解");
  titles.push_back("位置");
  if (!isFavor) titles.push_back("收藏");
  titles.push_back("分享");
  return titles;
}

void WDRHotspotsInfoViewController::viewDidLoad() {
  ui::BackButton::install(*this);
  // Sign-in needs a logged-in member; otherwise it offers login when the network is up, or tells
  // the user the network is down.
  auto signIn = std::make_shared<ui::Button>(ui::Rect(0, 0, 54, 30));
  signIn->setTitle("签到");
  signIn->setTitleFont(ui::Font::boldSystem(14));
  signIn->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
    if (WDRAppCache::getIsLogin()) {
      ScreenArguments args;
      args.opener = this;
      if (auto* nav = navigationController())
        nav->pushViewController(app_.registry().make(screens::kSignIn, args), true);
    } else if (WDRSysConfig::isNetworkReachable()) {
      auto alert = std::make_shared<ui::Alert>(kTitle, "该功能需会员登录，请登录后再点击", nullptr,
                                               std::string("返回"), std::vector<std::string>{"登录"});
      alert->onButton = [this](int index) {
        // Index 1 is taken as the login button, the first of the other buttons after the return
        // button.
        if (index == 1) askToLogIn("");
      };
      alert->show();
    } else {
      ui::showMessage(kTitle, "你的网络未链接，请连接后再次登陆", kOk);
    }
  });
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withView(signIn));

  // y grows as each builder adds views: with pictures it is 150 after the strip, 246 after facts
  // and the phone row, 276 after the tabs. buildTabs must come last because it records
  // headerHeight_ from y.
  double y = 0;
  buildPictures(y);
  buildFacts(y);
  buildTabs(y);
  auto root = view();
  const auto bounds = root->bounds();
  // The web view fills the space from y down to the action bar; on a 568-high view with pictures
  // that is 568 - 276 - 49 = 243.
  const ui::Rect content(0, y, bounds.size.width, bounds.size.height - y - kBarHeight);
  web_ = std::make_shared<ui::WebView>(content);
  web_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  web_->setDelegate(this);
  root->addSubview(web_);
  commentArea_ = std::make_shared<HotspotCommentArea>(content);
  commentArea_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  commentArea_->setHidden(true);
  commentArea_->onPublish = [this](const std::string& text, int stars) { publishNativeComment(text, stars); };
  root->addSubview(commentArea_);
  // Commands are registered before the page is loaded, so any command the page sends once running
  // finds its handler in navigation_.
  registerCommands();
  const bool online = WDRSysConfig::isNetworkReachable();
  // Remembers which page was loaded; didFinishLoad fetches page comments only for the online page.
  // The base URL is the pages folder so the page's relative resources resolve there.
  onlinePage_ = online;
  const auto pages = platform::ctx().resources / "pages";
  web_->loadHTMLString(readFile(pages / (online ? kOnlinePage : kOfflinePage)),
                       "file://" + pages.string() + "/");
  buildBar();
  // Only when online, reports a view of this hotspot through recordContentView on lookup_; the
  // completion does nothing with the outcome.
  if (online) {
    const std::int32_t id = hotspot_.hotspotId;
    lookup_.run([record = app_.services<ChannelsServices>().recordContentView,
                 id] { record(WDRColContentService::kTypeHotspot, id); },
                [] {});
  }
  // The stored identifier: the member's record may have to come from the
  // server, which is not asked on the interface thread.
  memberID_ = WDRMemberSession::memberId();
  // The player sits just above the action bar and keeps to the bottom edge when the view resizes.
  player_ =
      std::make_shared<AudioPlayerBar>(ui::Rect(0, bounds.size.height - kBarHeight - AudioPlayerBar::kHeight,
                                                bounds.size.width, AudioPlayerBar::kHeight),
                                       lifetime_);
  player_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleTopMargin);
  // Resetting playSed_ lets showPlayerView start playback again; the page gets its room back.
  player_->onClosed = [this](double) {
    playSed_ = false;
    slideContent(0);
  };
  // Put away to its slim progress bar, the player gives the page its room back.
  player_->onShownWholeChanged = [this](bool whole) { slideContent(whole ? AudioPlayerBar::kHeight : 0); };
  root->addSubview(player_);
  // The comment input stays above the keyboard while a comment is typed.
  lifetime_.observe(ui::kKeyboardDidShowNotification, [this](const ui::Notification& n) {
    // A missing or non-rectangle keyboard frame leaves height 0, and liftComments then does
    // nothing because nothing is covered.
    double height = 0;
    if (auto frame = n.userInfo.find(ui::kKeyboardFrameKey); frame != n.userInfo.end())
      if (const auto* rect = std::any_cast<ui::Rect>(&frame->second)) height = rect->height();
    liftComments(height);
  });
  // Hiding the keyboard re-runs layoutContent, which puts the comment area back in its normal
  // frame.
  lifetime_.observe(ui::kKeyboardDidHideNotification, [this](const ui::Notification&) { layoutContent(); });
  // Native comments are fetched whatever the network state; a failure shows an empty list.
  fetchNativeComments();
}

// Only moves a visible comment area. Example: a 216-high keyboard with slid_ 0 covers 216 - 49 =
// 167, so the area is laid out normally and then raised 167; with the player shown, the raise is
// smaller by its height.
void WDRHotspotsInfoViewController::liftComments(double keyboardHeight) {
  if (commentArea_->hidden()) return;
  // The screen's bottom is the window's (no tab bar here): the keyboard covers
  // what lies below the comment area, then the area itself.
  const double covered = keyboardHeight - kBarHeight - slid_;
  if (covered <= 0) return;
  layoutContent();
  auto frame = commentArea_->frame();
  frame.origin.y -= covered;
  commentArea_->setFrame(frame);
}

// headerHeight_ is where the tabs sit while details are shown; the comments tab moves them to 0.
void WDRHotspotsInfoViewController::buildTabs(double& y) {
  const double width = view()->bounds().size.width;
  headerHeight_ = y;
  auto tab = [&](const char* title, double x) {
    auto button = std::make_shared<ui::Button>(ui::Rect(x, y, width / 2, kTabHeight));
    button->setTitle(title);
    button->setTitleFont(ui::Font::boldSystem(14));
    button->setTitleColor(palette::kSecondaryText);
    button->setTitleColor(palette::kLink, ui::ControlState::Selected);
    button->setBackgroundColor(palette::kBar);
    view()->addSubview(button);
    return button;
  };
  detailsTab_ = tab("详情", 0);
  commentsTab_ = tab("评论", width / 2);
  detailsTab_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { showCommentTab(false); });
  commentsTab_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { showCommentTab(true); });
  detailsTab_->setSelected(true);
  y += kTabHeight;
}

// Swaps selection and the white background between the two tabs, then lets layoutContent
// reposition everything for the chosen tab.
void WDRHotspotsInfoViewController::showCommentTab(bool comments) {
  detailsTab_->setSelected(!comments);
  commentsTab_->setSelected(comments);
  detailsTab_->setBackgroundColor(comments ? palette::kBar : ui::rgb(255, 255, 255));
  commentsTab_->setBackgroundColor(comments ? ui::rgb(255, 255, 255) : palette::kBar);
  // The comments take the whole screen: the pictures and facts step aside
  // and the tabs move up under the navigation bar.
  for (auto& part : header_)
    part->setHidden(comments);
  web_->setHidden(comments);
  commentArea_->setHidden(!comments);
  layoutContent();
}

void WDRHotspotsInfoViewController::layoutContent() {
  const bool comments = !commentArea_->hidden();
  // Example on a 568-high view with headerHeight_ 246 and slid_ 0: details put the tabs at 246 and
  // content at 276 with height 243; comments put the tabs at 0 and content at 30 with height 489.
  const double top = comments ? 0 : headerHeight_;
  for (auto* tab : {detailsTab_.get(), commentsTab_.get()}) {
    auto frame = tab->frame();
    frame.origin.y = top;
    tab->setFrame(frame);
  }
  const auto bounds = view()->bounds();
  // The player bar takes the lowest points of the page or the comments.
  const ui::Rect content(0, top + kTabHeight, bounds.size.width,
                         bounds.size.height - top - kTabHeight - kBarHeight - slid_);
  web_->setFrame(content);
  commentArea_->setFrame(content);
}

// Fetches the first comment list for this hotspot with the member id captured now, so memberID_
// must be updated before calling it. An absent answer is parsed as empty text; the configured
// image prefix goes to every row.
void WDRHotspotsInfoViewController::fetchNativeComments() {
  ui::showWaitView(std::nullopt);
  const std::int32_t target = hotspot_.hotspotId;
  const int member = memberID_;
  native_.run(
      [get = app_.services<ChannelsServices>().getCMList, target, member] {
        auto answer = get(0, 2, target, member);
        return NativeComment::fromAnswer(answer.value_or(""), WDRSysConfig::getWebDimg().value_or(""));
      },
      [this](std::vector<NativeComment> rows) {
        ui::removeWaitView();
        commentArea_->showComments(rows);
      },
      [this] {
        ui::removeWaitView();
        commentArea_->showComments({});
      });
}

// Needs a member session and non-empty text before sending. Rejection and worker failure share the
// same failure message.
void WDRHotspotsInfoViewController::publishNativeComment(const std::string& text, int stars) {
  auto member = WDRMemberSession::member();
  if (!member) return askToLogIn("您尚未登录,不能提交评论");
  if (text.empty()) {
    ui::showMessage(kTitle, "请输入内容", kOk);
    return;
  }
  const auto comment =
      WDRComment::written(*member, text, stars, hotspot_.hotspotId, WDRComment::kTypeHotspot);
  const int memberId = member->memberId;
  auto failed = [] { ui::showMessage(kTitle, "点评失败,请稍后再试", kOk); };
  send_.run([add = app_.services<ChannelsServices>().addComment, comment] { return add(comment); },
            [this, memberId, failed](bool accepted) {
              if (!accepted) return failed();
              commentArea_->clearComments();
              // Storing the sender's id before refetching makes the new list be asked for that
              // member.
              memberID_ = memberId;
              fetchNativeComments();
              commentArea_->clearText();
              ui::showMessage(kTitle, "评论发表成功", kOk);
            },
            failed);
}

// With no images nothing is added and y stays put, so the facts start at the top.
void WDRHotspotsInfoViewController::buildPictures(double& y) {
  auto root = view();
  const double width = root->bounds().size.width;
  if (hotspot_.imgArray.empty()) return;
  auto strip = makeDetailPictureStrip(*this, app_, hotspot_.imgArray, ui::Rect(0, y, width, kStripHeight));
  root->addSubview(strip);
  header_.push_back(strip);
  y += kStripHeight;
}

void WDRHotspotsInfoViewController::buildFacts(double& y) {
  auto root = view();
  const double width = root->bounds().size.width;
  auto facts = std::make_shared<ui::View>(ui::Rect(0, y, width, 66));
  auto line = [&](double top, const std::string& text) {
    auto label = std::make_shared<ui::Label>(ui::Rect(10, top, width - 20, 20));
    label->setFont(ui::Font::named("Helvetica", 13));
    label->setText(text);
    facts->addSubview(label);
  };
  // When business end, reference price and offer price are all shorter than two characters, the
  // intro fills the 66-high box instead of the three fact lines.
  if (shorterThanTwo(hotspot_.businessEnd) && shorterThanTwo(hotspot_.refPrice) &&
      shorterThanTwo(hotspot_.prePrice)) {
    auto intro = std::make_shared<ui::Label>(ui::Rect(10, 2, width - 20, 62));
    intro->setFont(ui::Font::named("Helvetica", 14));
    intro->setNumberOfLines(0);
    intro->setText(hotspot_.intro.value_or(""));
    facts->addSubview(intro);
  } else {
    // Any value in businessEnd gives a time range, with a missing start left empty; only a missing
    // businessEnd gives the no-information text.
    const std::string hours = hotspot_.businessEnd
                                  ? hotspot_.businessStart.value_or("") + "-" + *hotspot_.businessEnd
                                  : std::string("暂无信息");
    line(2, "营业时间: " + hours);
    line(22, "优惠价: " + hotspot_.prePrice.value_or("暂无信息"));
    line(42, "参考价: " + hotspot_.refPrice.value_or("暂无信息"));
  }
  root->addSubview(facts);
  header_.push_back(facts);
  y += 66;
  // The phone row sits below the facts: the number on the left half opens a confirmation before
  // dialing, and the address is on the right; y then moves by 30 (28 high plus a 2 gap).
  auto call = std::make_shared<ui::Button>(ui::Rect(10, y, width / 2 - 15, 28));
  call->setTitle(telephoneOf(hotspot_));
  call->setTitleFont(ui::Font::system(13));
  call->setTitleColor(palette::kLink);
  call->addTarget(ui::ControlEvent::TouchUpInside,
                  [this](ui::Control&) { askAndDial(telephoneOf(hotspot_)); });
  root->addSubview(call);
  header_.push_back(call);
  auto address = std::make_shared<ui::Label>(ui::Rect(width / 2, y, width / 2 - 10, 28));
  address->setFont(ui::Font::system(12));
  address->setText(hotspot_.address && !hotspot_.address->empty() ? *hotspot_.address : "暂无信息");
  root->addSubview(address);
  header_.push_back(address);
  y += 30;
}

void WDRHotspotsInfoViewController::buildBar() {
  // The commentary button appears only when audioPath has at least two characters, matching the
  // check showPlayerView relies on.
  const bool audio = !shorterThanTwo(hotspot_.audioPath);
  auto titles = barTitles(audio, isFavor_);
  std::vector<std::string> images;
  for (const auto& t : titles) {
    images.push_back(t == "导航"   ? "hometabs_icon_e_1n.png"
                     : t == "讲解" ? "hometabs_icon_e_2n.png"
                     : t == "位置" ? "hometabs_icon_e_3n.png"
                     : t == "收藏" ? "hometabs_icon_e_4n.png"
                                   : "hometabs_icon_e_5n.png");
  }
  const auto bounds = view()->bounds();
  bar_ = std::make_shared<WDRButtomView>(
      ui::Rect(0, bounds.size.height - kBarHeight, bounds.size.width, kBarHeight), titles, images, 0);
  bar_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleTopMargin);
  bar_->buttomDelegate = this;
  view()->addSubview(bar_);
  // An item already favourited gets no favourite button, so only the other case needs
  // favourite_button to show its state.
  if (!isFavor_) favourite_button::show(house_, app_.services<ChannelsServices>(), hotspot_.channelId, bar_);
}

void WDRHotspotsInfoViewController::viewWillAppear(bool animated) {
  (void)animated;
  ui::UINavgationBar_titleview::applyTitle(*this, hotspot_.hotspotName.value_or(""));
  // Asks the container to hide the tab bar while this screen shows, keeping the action bar
  // visible.
  ui::NotificationCenter::defaultCenter().post("HiddenTab");
}

void WDRHotspotsInfoViewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  // Opened from (or back from) another full-height screen, which shows the
  // tab bar again once it has gone: the detail keeps its action bar clear.
  ui::NotificationCenter::defaultCenter().post("HiddenTab");
}

void WDRHotspotsInfoViewController::viewDidDisappear(bool animated) {
  (void)animated;
  // Leaving the screen closes the player and asks for the tab bar back.
  if (player_) player_->close();
  ui::NotificationCenter::defaultCenter().post("ShowTab");
}

// Once loaded, the page gets the hotspot's name and formatted description through its script entry
// point.
void WDRHotspotsInfoViewController::didFinishLoad(ui::WebView& web) {
  quietPageScrolling(web);
  auto formatted = WDRRecordTexts::getFormatterDescription(hotspot_);
  web.evaluateJavaScript(WDRPageScripts::call(
      WDRPageScripts::kGetHotspotInfo, WDRPagePayloads::hotspotObject(hotspot_.hotspotName, formatted)));
  // The online page lists comments and asks for their later pages; the first
  // one is fetched here (the page offers "more" only once a page has come).
  if (onlinePage_) fetchComments(0);
}

// Both navigation checks go through navigation_, where registerCommands put the page's command
// handlers.
bool WDRHotspotsInfoViewController::shouldStartLoad(ui::WebView&, const std::string& url,
                                                    ui::NavigationType type) {
  return pageShouldStartLoad(navigation_, url, type);
}

bool WDRHotspotsInfoViewController::shouldStartFrameLoad(ui::WebView&, const std::string& url,
                                                         ui::NavigationType) {
  return pageShouldStartFrameLoad(navigation_, url);
}

// The comment and supplement handlers return true at once; their sending finishes later on worker
// objects.
void WDRHotspotsInfoViewController::registerCommands() {
  registerDetailPageCommands(
      navigation_,
      {.moreComments = [this](int page) { fetchComments(page); },
       .comment =
           [this](const std::string& content, int level) {
             sendComment(content, level);
             return true;
           },
       .supplement =
           [this](const std::string& content) {
             sendSupplement(content);
             return true;
           },
       .toNav = [this](std::int32_t id) { openHotspotScreen(screens::kNavView, id, true); },
       .toMap = [this](std::int32_t id) { openHotspotScreen(screens::kHotspotMap, id, false); }});
}

// comments_ runs the request for the given page with the current memberID_, fetches member
// pictures with the given service, and hands the list to the web view.
void WDRHotspotsInfoViewController::fetchComments(int page) {
  ui::showWaitView(std::nullopt);
  const auto& services = app_.services<ChannelsServices>();
  comments_.fetch([get = services.getCMList, page, target = hotspot_.hotspotId,
                   member = memberID_] { return get(page, 2, target, member); },
                  services.fetchMemberPicture, *web_);
}

// An empty message skips the alert; the login screen is pushed either way, with this screen as its
// opener.
void WDRHotspotsInfoViewController::askToLogIn(const std::string& message) {
  if (!message.empty()) ui::showMessage(kTitle, message, kOk);
  LoginArguments args;
  args.opener = this;
  args.loginstate = 1;
  if (auto* nav = navigationController())
    nav->pushViewController(app_.registry().make(screens::kMemberLogin, args), true);
}

// On success the next list shows thanks, the member id is stored and page 0 is fetched again so
// the new comment appears.
void WDRHotspotsInfoViewController::sendComment(const std::string& content, int level) {
  auto member = WDRMemberSession::member();
  if (!member) return askToLogIn("您尚未登录,不能提交评论");
  const int memberId = member->memberId;
  sendPageComment(send_, app_.services<ChannelsServices>().addComment,
                  WDRComment::written(*member, content, level, hotspot_.hotspotId, WDRComment::kTypeHotspot),
                  *web_, [this, memberId] {
                    comments_.thankOnNextList();
                    memberID_ = memberId;
                    commentArea_->clearText();
                    fetchComments(0);
                  });
}

// Login is checked through the app cache, not the member session; the id comes from the stored
// cache value.
void WDRHotspotsInfoViewController::sendSupplement(const std::string& content) {
  if (!WDRAppCache::getIsLogin()) return askToLogIn("您尚未登录,不能提交补充");
  WDRAddContent supplement;
  // stoi reads a leading number: "12x" gives 12, while "abc" or an out-of-range value throws and
  // falls back to 0.
  try {
    supplement.member.memberId =
        std::stoi(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreMemberIdKey).value_or("0"));
  } catch (...) {
    supplement.member.memberId = 0;
  }
  supplement.content = content;
  supplement.commentType = WDRComment::kTypeHotspot;
  supplement.targetId = hotspot_.hotspotId;
  memberID_ = supplement.member.memberId;
  sendPageSupplement(supplement_, app_.services<ChannelsServices>().addAddContent, supplement, kTitle);
}

// Only screens that need the network check it; the map opens offline.
void WDRHotspotsInfoViewController::openHotspotScreen(const char* screen, std::int32_t hotspotId,
                                                      bool needsNetwork) {
  if (needsNetwork && !networkReachableOrTell()) return;
  wandora::openHotspotScreen(app_, *this, lookup_, app_.services<ChannelsServices>().getHotspotById, screen,
                             hotspotId);
}

// Passes the whole current hotspot rather than looking it up by id; unlike showHotspotMap, it
// needs the network.
void WDRHotspotsInfoViewController::toNavMap() {
  if (!networkReachableOrTell()) return;
  HotspotArguments args;
  args.opener = this;
  args.hotspot = hotspot_;
  if (auto* nav = navigationController())
    nav->pushViewController(app_.registry().make(screens::kNavView, args), true);
}

void WDRHotspotsInfoViewController::showHotspotMap() {
  HotspotArguments args;
  args.opener = this;
  args.hotspot = hotspot_;
  if (auto* nav = navigationController())
    nav->pushViewController(app_.registry().make(screens::kHotspotMap, args), true);
}

void WDRHotspotsInfoViewController::showPlayerView() {
  // Only the first press starts anything, until playback ends.
  if (playSed_) return;
  // The file name is whatever follows the last slash of the full URL: an audioPath ending
  // "/audio/12.mp3" gives "12.mp3". Without a local path nothing starts and playSed_ stays false.
  const std::string url = WDRSysConfig::getWebSite().value_or("") + hotspot_.audioPath.value_or("");
  const auto slash = url.find_last_of('/');
  auto file = WDRSysConfig::getAudioFilePath(slash == std::string::npos ? url : url.substr(slash + 1));
  if (!file) return;
  playSed_ = true;
  std::error_code error;
  // When keepCommentary accepts the local file, it is played without downloading.
  if (keepCommentary(*file)) return playCommentary(*file);
  // The download bar with its progress, then the player once complete.
  std::filesystem::create_directories(std::filesystem::path(*file).parent_path(), error);
  player_->showDownloading("正在下载中");
  slideContent(AudioPlayerBar::kHeight);
  // Download progress reaches the player bar through this reporter for as long as the screen
  // lives.
  auto progress = AudioPlayerBar::progressFromWorker(player_, lifetime_);
  const std::string path = *file;
  auto failed = [this](const CommentaryFetch& fetch) {
    player_->close();
    ui::showSuggestion(download_notice::failureText(fetch.failure, "音频下载失败"));
  };
  audio_.run([download = app_.services<ChannelsServices>().downloadFile, url, path,
              progress] { return download(url, path, progress); },
             [this, path, failed](const CommentaryFetch& fetched) {
               if (!fetched) return failed(fetched);
               playCommentary(path);
             },
             [failed] { failed(CommentaryFetch(false)); });
}

// If the player cannot play the file, playSed_ is reset so the next press tries again, and the
// page gets its room back.
void WDRHotspotsInfoViewController::playCommentary(const std::string& file) {
  if (!player_->play(file, hotspot_.hotspotName.value_or(""))) {
    playSed_ = false;
    slideContent(0);
    return;
  }
  slideContent(AudioPlayerBar::kHeight);
}

// slid_ is only ever 0 or the player height; an unchanged value skips relayout.
void WDRHotspotsInfoViewController::slideContent(double by) {
  if (by == slid_) return;
  slid_ = by;
  layoutContent();
}

// Toggles the favourite state of the hotspot's channel through the shared favourite helpers,
// updating the pressed button.
void WDRHotspotsInfoViewController::putInHouse(ui::Button& button) {
  favourite_button::toggle(house_, app_.services<ChannelsServices>(), hotspot_.channelId, button);
}

// Sharing needs the network; the menu is toggled above the action bar, so a second press closes
// it.
void WDRHotspotsInfoViewController::shareMicBo() {
  if (!networkReachableOrTell()) return;
  ShareArguments args;
  args.opener = this;
  args.isHotspot = true;
  args.hotspot = hotspot_;
  shareMenu_.toggle(app_, *this, args, kBarHeight);
}

}  // namespace wandora
