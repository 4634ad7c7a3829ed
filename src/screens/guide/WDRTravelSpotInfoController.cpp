/*
 * Shows one travel spot under a header row holding an introduction tab, a commentary button and a
 * map button. Below the header is either the spot's introduction or a table of its hotspots, with
 * an audio bar at the bottom. viewDidLoad builds the views and reads the spot by id on the load_
 * worker; show stores it and enables the buttons, and layout places everything from
 * showingHotspots_ and the bar's state. The commentary button plays a kept file, or downloads it
 * first on the audio_ worker and then hands it to playCommentary. Hotspot rows open through
 * opener_, and the map button pushes the spot's map screen.
 */
#include "screens/guide/WDRTravelSpotInfoController.h"

#include <algorithm>
#include <filesystem>

#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "platform/MainLoop.h"
#include "screens/common/DownloadNotice.h"
#include "screens/guide/GuideServices.h"
#include "screens/guide/GuideStyle.h"
#include "screens/guide/WDRNoteListViewCell.h"
#include "screens/guide/WDRTravelSpotMapController.h"
#include "ui/Alert.h"
#include "ui/BackButton.h"
#include "ui/FontMetrics.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace gs = guide_style;

namespace {

// Height of the top row with the tab and the two picture buttons; the content starts below it.
constexpr double kHeaderHeight = 44;
constexpr double kMargin = 10;

// A picture button that shows its second image while pressed; the label is only for accessibility.
std::shared_ptr<ui::Button> imageButton(ui::Rect frame, const char* normal, const char* selected,
                                        const char* label) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setImage(ui::Image::named(normal));
  button->setImage(ui::Image::named(selected), ui::ControlState::Highlighted);
  button->setAccessibilityLabel(label);
  return button;
}

// A text tab whose title colour changes when selected, which layout uses to mark the current tab.
std::shared_ptr<ui::Button> titleButton(ui::Rect frame, const char* title) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setTitle(title);
  button->setTitleFont(ui::Font::boldSystem(15));
  button->setTitleColor(gs::kTabTitle);
  button->setTitleColor(gs::kTabTitleSelected, ui::ControlState::Selected);
  return button;
}

}  // namespace

WDRTravelSpotInfoController::WDRTravelSpotInfoController(AppContext& app, std::int32_t travelSpotId)
    : app_(app), travelSpotId_(travelSpotId) {}

// player_ and table_ exist only once viewDidLoad has run, hence the checks; the table's data
// source and delegate are cleared so it cannot call back into this controller after it is gone.
WDRTravelSpotInfoController::~WDRTravelSpotInfoController() {
  if (player_) player_->close();
  if (table_) {
    table_->setDataSource(nullptr);
    table_->setDelegate(nullptr);
  }
}

std::string WDRTravelSpotInfoController::commentaryAddress(const std::string& webSite,
                                                           const std::string& audioPath) {
  // The origin is the scheme and host (with port) of the web site's address.
  const auto scheme = webSite.find("://");
  const auto hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const auto pathStart = webSite.find('/', hostStart);
  const std::string origin = pathStart == std::string::npos ? webSite : webSite.substr(0, pathStart);
  const auto path = audioPath.starts_with('/') ? audioPath.substr(1) : audioPath;
  return origin + gs::kAudioPath + path;
}

void WDRTravelSpotInfoController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  const double width = root->bounds().width();
  introButton_ = titleButton(ui::Rect(kMargin, 4, 110, kHeaderHeight - 8), gs::kSpotIntroTitle);
  introButton_->setSelected(true);
  introButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { showIntroduction(); });
  root->addSubview(introButton_);
  audioButton_ =
      imageButton(ui::Rect(width - 100, 2, 40, 40), gs::kToAudioImage, gs::kToAudioSelectedImage, "景区讲解");
  audioButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { commentaryPressed(); });
  // Both picture buttons stay disabled until show has a spot, and the commentary one is enabled
  // only when the spot has a non-empty audio path.
  audioButton_->setEnabled(false);
  root->addSubview(audioButton_);
  mapButton_ =
      imageButton(ui::Rect(width - 50, 2, 40, 40), gs::kToMapImage, gs::kToMapSelectedImage, "景区地图");
  mapButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { openMap(); });
  mapButton_->setEnabled(false);
  root->addSubview(mapButton_);

  intro_ = std::make_shared<ui::Label>(ui::Rect(kMargin, kHeaderHeight, width - 2 * kMargin, 0));
  intro_->setFont(ui::Font::named("Helvetica", gs::kSpotIntroFontSize));
  intro_->setNumberOfLines(0);
  root->addSubview(intro_);
  hotspotButton_ =
      titleButton(ui::Rect(kMargin, kHeaderHeight, 110, gs::kSpotButtonHeight), gs::kSpotHotspotsTitle);
  hotspotButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { toggleHotspots(); });
  root->addSubview(hotspotButton_);

  // Starts hidden with zero height; layout gives it a real frame once the introduction has been
  // measured.
  table_ = std::make_shared<ui::TableView>(ui::Rect(0, kHeaderHeight, width, 0));
  table_->setHidden(true);
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);

  player_ = std::make_shared<AudioPlayerBar>(
      ui::Rect(0, root->bounds().height() - AudioPlayerBar::kHeight, width, AudioPlayerBar::kHeight),
      lifetime_);
  player_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleTopMargin);
  // The bar changes how much height the table gets, so closing it or changing whether it is shown
  // whole lays out again.
  player_->onClosed = [this](double) { layout(); };
  player_->onShownWholeChanged = [this](bool) { layout(); };
  root->addSubview(player_);

  // The wait view is removed on both the result path and the failure path, and an empty result is
  // reported like a failure.
  ui::showWaitView(std::nullopt);
  load_.run([get = app_.services<GuideServices>().travelSpotById, id = travelSpotId_] { return get(id); },
            [this](std::optional<WDRTravelSpot> spot) {
              ui::removeWaitView();
              if (!spot) {
                ui::showMessage(gs::kAlertTitle, kLoadFailed, gs::kAlertButton);
                return;
              }
              show(std::move(*spot));
            },
            [] {
              ui::removeWaitView();
              ui::showMessage(gs::kAlertTitle, kLoadFailed, gs::kAlertButton);
            });
  // Laid out at once so the header works before the spot arrives; show lays out again with the
  // text.
  layout();
}

void WDRTravelSpotInfoController::viewDidDisappear(bool animated) {
  // The commentary belongs to this screen: the map and the hotspot detail
  // play their own, and a bar out of sight could not be stopped.
  player_->close();
  audio_.cancel();
  ui::ViewController::viewDidDisappear(animated);
}

void WDRTravelSpotInfoController::show(WDRTravelSpot spot) {
  spot_ = std::move(spot);
  const std::string name = spot_->travelSpotName.value_or("");
  setTitle(name);
  intro_->setText(spot_->travelSpotIntro.value_or(""));
  audioButton_->setEnabled(spot_->audioPath && !spot_->audioPath->empty());
  mapButton_->setEnabled(true);
  table_->reloadData();
  layout();
}

void WDRTravelSpotInfoController::layout() {
  const auto bounds = view()->bounds();
  const double width = bounds.width();
  // The table stops above the bar only while the bar is shown whole; otherwise it reaches the
  // bottom of the view.
  const double bottom = bounds.height() - (player_ && player_->isShownWhole() ? AudioPlayerBar::kHeight : 0);
  const auto size = ui::FontMetrics::current().measure(intro_->text(), intro_->font(), width - 2 * kMargin);
  // The measured introduction is capped so a long text cannot push the hotspot tab off screen.
  // With a 44 header and a measured height of 80 under the cap, the hotspot tab starts at 128 and
  // the table at 128 plus the tab height.
  const double introHeight = std::min(size.height, gs::kSpotIntroMaxHeight);
  intro_->setFrame(ui::Rect(kMargin, kHeaderHeight, width - 2 * kMargin, introHeight));
  intro_->setHidden(showingHotspots_);
  const double buttonTop = showingHotspots_ ? kHeaderHeight : kHeaderHeight + introHeight + 4;
  hotspotButton_->setFrame(ui::Rect(kMargin, buttonTop, 110, gs::kSpotButtonHeight));
  hotspotButton_->setSelected(showingHotspots_);
  introButton_->setSelected(!showingHotspots_);
  const double tableTop = buttonTop + gs::kSpotButtonHeight;
  // Clamped at zero so a short view or a tall introduction never gives the table a negative
  // height.
  table_->setFrame(ui::Rect(0, tableTop, width, std::max(0.0, bottom - tableTop)));
  table_->setHidden(!showingHotspots_);
}

void WDRTravelSpotInfoController::toggleHotspots() {
  showingHotspots_ = !showingHotspots_;
  layout();
}

void WDRTravelSpotInfoController::showIntroduction() {
  showingHotspots_ = false;
  layout();
}

void WDRTravelSpotInfoController::commentaryPressed() {
  if (!spot_) return;
  // A press while the bar is active stops the bar and any download instead of starting again.
  if (player_->isActive()) {
    player_->close();
    audio_.cancel();
    layout();
    return;
  }
  startCommentary();
}

void WDRTravelSpotInfoController::startCommentary() {
  const std::string url =
      commentaryAddress(WDRSysConfig::getWebSite().value_or(""), spot_->audioPath.value_or(""));
  // The file is named by the address's last part, so ".../a/b.mp3" gives "b.mp3"; an address with
  // no slash is used whole. If no local path is returned, nothing plays.
  const auto file = WDRSysConfig::getAudioFilePath(url.substr(url.find_last_of('/') + 1));
  if (!file) return;
  std::error_code error;
  // A file that keepCommentary accepts plays at once. Otherwise the audio folder is made, with its
  // error ignored, and the bar shows download progress; a missing file is reported later by
  // playCommentary.
  if (keepCommentary(*file)) return playCommentary(*file, true);
  std::filesystem::create_directories(WDRSysConfig::getAudioFolderPath(), error);
  player_->showDownloading(gs::kDownloading);
  layout();
  auto loop = platform::ctx().mainLoop;
  // Progress arrives on the download's thread, so each value is posted to the main loop and
  // dropped if the screen has ended or the bar is gone.
  auto progress = [alive = lifetime_.aliveFlag(), loop,
                   bar = std::weak_ptr<AudioPlayerBar>(player_)](double f) {
    loop->post([alive, bar, f] {
      auto flag = alive.lock();
      if (!flag || !*flag) return;
      if (auto b = bar.lock()) b->setDownloadProgress(f);
    });
  };
  const std::string path = *file;
  // A result and a worker failure both end in playCommentary, with the failure passed as an
  // unsuccessful fetch.
  audio_.run([download = app_.services<GuideServices>().downloadFile, url, path,
              progress] { return download(url, path, progress); },
             [this, path](const CommentaryFetch& fetched) { playCommentary(path, fetched); },
             [this, path] { playCommentary(path, false); });
}

void WDRTravelSpotInfoController::playCommentary(const std::string& file, const CommentaryFetch& fetched) {
  std::error_code error;
  // A failed fetch, a missing file or a refused play all close the bar and show a notice built
  // from the fetch's failure.
  if (!fetched || !std::filesystem::exists(file, error) ||
      !player_->play(file, spot_->travelSpotName.value_or(""))) {
    player_->close();
    ui::showSuggestion(download_notice::failureText(fetched.failure, "讲解下载失败，请稍后再试"));
  }
  layout();
}

void WDRTravelSpotInfoController::openMap() {
  if (!spot_) return;
  // Does nothing when the screen has no navigation controller.
  if (auto* nav = navigationController())
    nav->pushViewController(std::make_shared<WDRTravelSpotMapController>(app_, *spot_), true);
}

int WDRTravelSpotInfoController::numberOfRows(ui::TableView&, int) {
  // Zero rows until the spot has loaded, so cellForRow and didSelectRow only index spot_ once it
  // exists.
  return spot_ ? static_cast<int>(spot_->hotspotList.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> WDRTravelSpotInfoController::cellForRow(ui::TableView& table,
                                                                           ui::IndexPath indexPath) {
  // Reuses a note-list cell when the table has one, otherwise makes a new one.
  auto cell = std::dynamic_pointer_cast<WDRNoteListViewCell>(
      table.dequeueReusableCell(WDRNoteListViewCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<WDRNoteListViewCell>();
  cell->setHotspot(spot_->hotspotList[static_cast<std::size_t>(indexPath.row)]);
  return cell;
}

double WDRTravelSpotInfoController::heightForRow(ui::TableView&, ui::IndexPath) {
  return gs::kTravelRowHeight;
}

void WDRTravelSpotInfoController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  // Deselects the row with animation, then opens the hotspot by its id through opener_.
  table.deselectRow(indexPath, true);
  opener_.open(spot_->hotspotList[static_cast<std::size_t>(indexPath.row)].hotspotId);
}

}  // namespace wandora
