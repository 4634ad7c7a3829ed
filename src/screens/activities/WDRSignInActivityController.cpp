/*
 * An activity screen with its description, its sign-in points and sign-in by position.
 * Construction copies the points and splits them by isSigned. viewDidLoad builds the info head,
 * the sign button, a member and a visitor segmented control on one frame, the description text and
 * the points table. viewWillAppear shows the control matching the login state, selects the opening
 * segment, adds the map button and starts location updates. Each update sorts the points or
 * refreshes their distances and re-splits them. The table always reads shownPoints(), which
 * follows shown_.
 */
#include "screens/activities/WDRSignInActivityController.h"

#include "core/WDRSysConfig.h"
#include "geo/Distance.h"
#include "pages/WDRFormatter.h"
#include "screens/activities/ActivitiesServices.h"
#include "screens/activities/ActivitiesStyle.h"
#include "screens/activities/ActivityInfoView.h"
#include "screens/activities/ActivityScreensState.h"
#include "screens/activities/PointOpening.h"
#include "screens/activities/PositionSignIn.h"
#include "screens/activities/WDRActivityHotspotCell.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "server/WDRActivityService.h"
#include "server/WDRAppCache.h"
#include "ui/Alert.h"
#include "ui/BackButton.h"
#include "ui/BarButtonItem.h"
#include "ui/FontMetrics.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

namespace style = activities_style;

constexpr double kSignButtonWidth = 80;
constexpr double kSignButtonHeight = 30;

}  // namespace

WDRSignInActivityController::WDRSignInActivityController(AppContext& app, const ActivityArguments& args)
    : app_(app), activity_(args.activity), hotspotList_(args.hotspotList) {
  // The split happens here so both lists exist before any table reload.
  splitPoints();
}

WDRSignInActivityController::~WDRSignInActivityController() {
  // Updates are stopped and the delegate cleared so the manager keeps no pointer to this destroyed
  // controller.
  if (location_) {
    location_->setDelegate(nullptr);
    location_->stopUpdatingLocation();
  }
}

void WDRSignInActivityController::splitPoints() {
  // Both lists are rebuilt from scratch, so after a location update they follow the new order and
  // distances.
  unsigned_.clear();
  signed_.clear();
  for (const auto& point : hotspotList_)
    (point.isSigned == 0 ? unsigned_ : signed_).push_back(point);
}

void WDRSignInActivityController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  root->setBackgroundImage(ui::Image::named(style::kActivityBackground));
  const double width = root->bounds().width();
  const double height = root->bounds().height();

  // The head is as high as the segments' y, so it ends where they begin. Its prize picture's path
  // is appended to the web API address.
  auto info = std::make_shared<ActivityInfoView>(ui::Rect(0, 0, width, style::kSegments.y()), activity_,
                                                 WDRSysConfig::getWebAPI().value_or(""));
  root->addSubview(info);
  auto sign = std::make_shared<ui::Button>(
      ui::Rect(style::kInfoLeft, info->nextLineTop() + 6, kSignButtonWidth, kSignButtonHeight));
  sign->setTitle(style::kSignButton);
  sign->setBackgroundImage(ui::Image::named(style::kMapButtonBackground));
  sign->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { signByPosition(); });
  root->addSubview(sign);

  memberSegments_ = std::make_shared<ui::SegmentedControl>(
      std::vector<std::string>{style::kDetailSegment, style::kUnsignedSegment, style::kSignedSegment});
  visitorSegments_ = std::make_shared<ui::SegmentedControl>(
      std::vector<std::string>{style::kDetailSegment, style::kPointsSegment});
  // Both controls are built on the same frame, and viewWillAppear hides whichever one does not
  // match the login state.
  for (const auto& control : {memberSegments_, visitorSegments_}) {
    control->setFrame(style::kSegments);
    control->setTintColor(WDRSysConfig::getWDRGreen());
    // The index comes from whichever control fired, so one handler serves both.
    control->addTarget(ui::ControlEvent::ValueChanged, [this](ui::Control& sender) {
      showSegment(static_cast<ui::SegmentedControl&>(sender).selectedSegmentIndex());
    });
    root->addSubview(control);
  }

  // The description is inset 10 points on the sides and bottom; the table below spans the full
  // width.
  const ui::Rect below(10, style::kListTop, width - 20, height - style::kListTop - 10);
  content_ = std::make_shared<ui::TextView>(below);
  content_->setEditable(false);
  content_->setFont(ui::Font::system(14));
  // The HTML description is flattened to plain text. No result leaves it empty.
  content_->setText(WDRFormatter::flattenHTML(activity_.content).value_or(""));
  root->addSubview(content_);
  table_ = std::make_shared<ui::TableView>(ui::Rect(0, style::kListTop, width, height - style::kListTop));
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setBackgroundColor(ui::kClear);
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);
}

void WDRSignInActivityController::viewWillAppear(bool) {
  showTitle();
  const bool member = WDRAppCache::getIsLogin();
  memberSegments_->setHidden(!member);
  visitorSegments_->setHidden(member);
  auto& state = app_.services<ActivityScreensState>();
  // The first showing in the app's run opens segment 0, the description. Later showings open
  // segment 1: the unsigned points for a member, all points for a visitor. The flag lives in the
  // app context, so showing any activity counts.
  const int first = state.signInActivityShown ? 1 : 0;
  state.signInActivityShown = true;
  auto& control = member ? *memberSegments_ : *visitorSegments_;
  control.setSelectedSegmentIndex(first);
  // showSegment is called directly so the content matches the index just set.
  showSegment(first);

  // The map button is built on every appearance and released in viewWillDisappear.
  mapButton_ = std::make_shared<ui::Button>(ui::Rect(0, 0, 54, 30));
  mapButton_->setTitle(style::kMapButton);
  mapButton_->setTitleFont(ui::Font::named(style::kMapButtonFont, style::kMapButtonFontSize));
  mapButton_->setBackgroundImage(ui::Image::named(style::kMapButtonBackground));
  mapButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { openMap(); });
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withView(mapButton_));

  // The manager is made on the first appearance only. Later appearances just restart its updates.
  startSignInLocating(location_, this, lifetime_);
}

void WDRSignInActivityController::viewWillDisappear(bool) {
  // The title view and map button are dropped while hidden; viewWillAppear builds them again.
  navigationItem().setTitleView(nullptr);
  titleLabel_.reset();
  navigationItem().setRightBarButtonItem(nullptr);
  mapButton_.reset();
  // Updates pause while the screen is hidden. The manager is kept for the next appearance.
  if (location_) location_->stopUpdatingLocation();
}

void WDRSignInActivityController::showTitle() {
  const std::string name = activity_.name.value_or("");
  setTitle(name);
  const ui::Font font = ui::Font::boldSystem(style::kTitleFontSize);
  // A name that fits keeps the plain title, and titleLabel_ stays empty.
  if (ui::FontMetrics::current().textWidth(name, font) <= style::kTitleLabelMaxWidth) return;
  // A long name would push the bar's buttons aside: one line, cut at the end.
  titleLabel_ = std::make_shared<ui::Label>(ui::Rect(0, 0, style::kTitleLabelMaxWidth, 44));
  titleLabel_->setFont(font);
  titleLabel_->setTextColor(ui::kWhite);
  titleLabel_->setBackgroundColor(ui::kClear);
  titleLabel_->setNumberOfLines(1);
  titleLabel_->setText(name);
  navigationItem().setTitleView(titleLabel_);
}

void WDRSignInActivityController::showSegment(int index) {
  // Membership is read from which control is visible, so the hidden flags must be set before this
  // is called.
  const bool member = !memberSegments_->hidden();
  // Index 0, or a negative index with no segment selected, shows the description.
  if (index <= 0) {
    shown_ = Shown::Description;
  } else if (!member) {
    shown_ = Shown::All;
  } else {
    // Index 1 shows the unsigned points; 2 or more shows the signed ones.
    shown_ = index == 1 ? Shown::Unsigned : Shown::Signed;
  }
  content_->setHidden(shown_ != Shown::Description);
  table_->setHidden(shown_ == Shown::Description);
  // The table reloads even when hidden, so its rows match shown_ when it next shows.
  table_->reloadData();
}

const std::vector<WDRHotspot>& WDRSignInActivityController::shownPoints() const {
  switch (shown_) {
    case Shown::Unsigned:
      return unsigned_;
    case Shown::Signed:
      return signed_;
    // Description and All both return the full list; in Description the table is hidden.
    default:
      return hotspotList_;
  }
}

void WDRSignInActivityController::didUpdateToLocation(platform::LocationManager&,
                                                      const platform::Location& newLocation,
                                                      const std::optional<platform::Location>&) {
  // Updates keep coming while the screen is shown: "签到" signs in where the
  // member stands now. The rows are ordered by the first position only; later
  // ones refresh the distances in place, so rows do not move under a finger.
  const bool first = !position_;
  // Kept by the screen only (not as the session's map-system position).
  position_ = newLocation;
  if (first) {
    // The first position sorts the whole list by distance from it.
    hotspotList_ = sortByDistance(std::move(hotspotList_), newLocation);
  } else {
    // Later positions recompute each point's distance in place, keeping the order.
    for (auto& point : hotspotList_)
      getDistance(point, newLocation);
  }
  // The split is redone so the unsigned and signed lists follow the list's current order and
  // distances.
  splitPoints();
  table_->reloadData();
}

int WDRSignInActivityController::numberOfRows(ui::TableView&, int) {
  return static_cast<int>(shownPoints().size());
}

double WDRSignInActivityController::heightForRow(ui::TableView&, ui::IndexPath) {
  return style::kPointRowHeight;
}

std::shared_ptr<ui::TableViewCell> WDRSignInActivityController::cellForRow(ui::TableView& table,
                                                                           ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<WDRActivityHotspotCell>(
      table.dequeueReusableCell(WDRActivityHotspotCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<WDRActivityHotspotCell>();
  // at() throws rather than reading past the list if a row is out of range.
  const auto& point = shownPoints().at(static_cast<std::size_t>(indexPath.row));
  cell->show(point, WDRActivityService::distanceText(point.distance));
  return cell;
}

void WDRSignInActivityController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath);
  // The tapped point is taken from the list shown now, and it opens on the open_ work, separate
  // from signing.
  openSignInPoint(app_, *this, open_, shownPoints().at(static_cast<std::size_t>(indexPath.row)).hotspotId);
}

void WDRSignInActivityController::signByPosition() {
  // Before the first update position_ is empty, and signInByPosition then reports that locating
  // failed.
  signInByPosition(app_, sign_, position_);
}

void WDRSignInActivityController::openMap() {
  HotspotListArguments args;
  args.opener = this;
  // The map gets every point, signed or not, in the list's current order.
  args.hotspots = hotspotList_;
  if (auto* nav = navigationController())
    nav->pushViewController(app_.registry().make(screens::kActivityMap, args), true);
}

}  // namespace wandora
