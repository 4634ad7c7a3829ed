/*
 * Shows annotations as marker views over a Web Mercator projection of region_, where every region
 * change goes through changeRegion, which fits the span to the frame's aspect, lays out and tells
 * the delegate. updateShownViews does the core work: it finds annotations inside a widened visible
 * box through a point index rebuilt lazily after changes, and, at zoom levels up to
 * groupingMaxZoom_, replaces groupable ones by marker groups computed per level on worker threads
 * and posted back to the main loop, tagged with a generation so stale answers are dropped. Views
 * no longer wanted go to reuse pools, new ones come from the delegate or a default pin, and
 * restack orders them by insertion below the callout. Selection forces a view for the annotation
 * and shows a CalloutView; AnnotationView drags write the new coordinate back through
 * annotationMoved, and user location arrives as a LocationManager delegate.
 */
#include "ui/MapView.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "geo/WebMercator.h"
#include "platform/Context.h"
#include "platform/MainLoop.h"
#include "platform/Workers.h"
#include "ui/ActionSheet.h"
#include "ui/FontMetrics.h"
#include "ui/MarkerGroupView.h"
#include "ui/Transform.h"

namespace ui {
namespace {

using wandora::GroupPoint;
using wandora::WebMercator;

// Reuse identifier of the default pin views that makeView builds when the delegate offers none;
// pooled pins are looked up under this key.
constexpr char kPinIdentifier[] = "pin";
// The cancel button of the list of a group's members.
constexpr char kGroupListCancel[] = "取消";
// The provider's logo: its size and its distance from the map's corner.
constexpr Size kLogoSize{60, 16};
constexpr double kLogoInset = 6;

}  // namespace

void AnnotationView::setImage(const Image& image) {
  image_ = image;
  changed();
}

void AnnotationView::setSelected(bool selected) {
  selected_ = selected;
  changed();
}

// Offsets the local point by the frame origin and hands it to transformAbout with the frame and
// transformAnchor.
Point AnnotationView::transformedPoint(Point local, double scale, double rotation) const {
  const Rect f = frame();
  return transformAbout(f, transformAnchor, Point{f.x() + local.x, f.y() + local.y}, scale, rotation);
}

// Subviews get the tap first; otherwise a view sitting on a MapView with an annotation selects it
// through the map, which also shows the callout and tells the delegate.
bool AnnotationView::handleTap(Point local) {
  if (View::handleTap(local)) return true;
  auto* map = dynamic_cast<MapView*>(superview());
  if (!map || !annotation_) return false;
  map->selectAnnotation(annotation_);
  return true;
}

// Only draggable views directly on a MapView start a drag; the starting frame is kept so a
// cancelled drag can return to it.
bool AnnotationView::dragBegan(Point, Point) {
  if (!draggable || !dynamic_cast<MapView*>(superview())) return false;
  dragging_ = true;
  dragStartFrame_ = frame();
  return true;
}

// The view follows the finger by shifting its frame by the deltas given; the annotation's
// coordinate is not touched until the drag ends.
void AnnotationView::dragMoved(Point, double fingerDx, double fingerDy) {
  if (!dragging_) return;
  const Rect f = frame();
  setFrame(Rect(f.x() + fingerDx, f.y() + fingerDy, f.width(), f.height()));
}

// On a finished drag the view's centre is turned back into a coordinate, the map re-places the
// annotation and the delegate hears of it; if the view has left the map by then, nothing is
// restored or reported.
void AnnotationView::dragEnded(bool cancelled) {
  if (!dragging_) return;
  dragging_ = false;
  auto* map = dynamic_cast<MapView*>(superview());
  if (!map || !annotation_) return;
  if (cancelled) {
    setFrame(dragStartFrame_);
    return;
  }
  const Rect f = frame();
  // Inverse of placeAt, which shifts the frame centre by centerOffset: e.g. a frame centred at
  // (110, 90) with offset (0, -10) stands for map point (110, 100).
  annotation_->coordinate =
      map->convertPointToCoordinate(Point{f.midX() - centerOffset.x, f.midY() - centerOffset.y});
  map->annotationMoved(*annotation_);
  if (map->delegate()) map->delegate()->didEndDraggingAnnotationView(*map, *this);
}

// Builds the dark rounded bubble with a bold title label over a smaller subtitle label; configure
// sizes and places them for each annotation.
CalloutView::CalloutView() : View(Rect(0, 0, 200, 50)) {
  setBackgroundColor(rgb(30, 30, 30, 0.9));
  setCornerRadius(8);
  title_ = make<Label>();
  title_->setFont(Font::boldSystem(15));
  title_->setTextColor(kWhite);
  subtitle_ = make<Label>();
  subtitle_->setFont(Font::system(12));
  subtitle_->setTextColor(kWhite);
  addSubview(title_);
  addSubview(subtitle_);
}

// Old accessory views leave the bubble first, as the new ones may be different views; the new ones
// are added back only after they are placed.
void CalloutView::configure(const Annotation& annotation, std::shared_ptr<View> left,
                            std::shared_ptr<View> right) {
  if (left_) left_->removeFromSuperview();
  if (right_) right_->removeFromSuperview();
  left_ = std::move(left);
  right_ = std::move(right);
  title_->setText(annotation.title);
  subtitle_->setText(annotation.subtitle);
  // Each accessory takes its own width plus an 8-point gap.
  const double leftWidth = left_ ? left_->frame().width() + 8 : 0;
  const double rightWidth = right_ ? right_->frame().width() + 8 : 0;
  // The text column is the wider of title and subtitle, at least half the title font size, held
  // between 60 and 220 points; e.g. texts 40 and 250 wide give 220.
  const double textWidth =
      std::clamp(std::max(title_->font().size * 0.5,
                          std::max(FontMetrics::current().textWidth(annotation.title, title_->font()),
                                   FontMetrics::current().textWidth(annotation.subtitle, subtitle_->font()))),
                 60.0, 220.0);
  // Without a subtitle the bubble is 34 high and the title fills it less 4 points top and bottom;
  // with one it is 50 and the subtitle sits at y 26.
  const double height = annotation.subtitle.empty() ? 34 : 50;
  // Width is 8 points of padding on each side plus accessories and text; e.g. no accessories and
  // text 100 wide give 116.
  setFrame(Rect(frame().x(), frame().y(), 16 + leftWidth + textWidth + rightWidth, height));
  double x = 8;
  if (left_) {
    left_->setFrame(
        Rect(x, (height - left_->frame().height()) / 2, left_->frame().width(), left_->frame().height()));
    addSubview(left_);
    x += leftWidth;
  }
  title_->setFrame(Rect(x, 4, textWidth, annotation.subtitle.empty() ? height - 8 : 22));
  subtitle_->setFrame(Rect(x, 26, textWidth, 20));
  subtitle_->setHidden(annotation.subtitle.empty());
  if (right_) {
    right_->setFrame(Rect(x + textWidth + 8, (height - right_->frame().height()) / 2, right_->frame().width(),
                          right_->frame().height()));
    addSubview(right_);
  }
}

// Clipping keeps markers and the callout that stray past the frame from drawing outside the map.
MapView::MapView(Rect frame) : View(frame) {
  setClipsToBounds(true);
  setBackgroundColor(rgb(233, 229, 220));
}

// A grouping made off the interface thread: the groupable annotations it was
// made of, and their groups.
struct MapView::Grouping {
  // Group member indices point into this vector, not into annotations_; worker and map share the
  // one snapshot through the shared pointer.
  std::shared_ptr<const std::vector<std::shared_ptr<Annotation>>> members;
  std::shared_ptr<const std::vector<wandora::MarkerGroup>> groups;
};

// Stops location updates and clears the manager's delegate so it keeps no pointer to this map
// after it is gone.
MapView::~MapView() {
  if (locationManager_) {
    locationManager_->stopUpdatingLocation();
    locationManager_->setDelegate(nullptr);
  }
}

// Projects the region's north-west and south-east corners to world units and divides the frame
// size by that extent on each axis, taking the smaller; the 1e-12 floor keeps a zero span from
// dividing by zero. As changeRegion fits every region to the frame's aspect, both ratios are
// normally about equal.
double MapView::pointsPerWorldUnit() const {
  const auto a = WebMercator::toWorld(region_.center.latitude + region_.span.latitudeDelta / 2,
                                      region_.center.longitude - region_.span.longitudeDelta / 2);
  const auto b = WebMercator::toWorld(region_.center.latitude - region_.span.latitudeDelta / 2,
                                      region_.center.longitude + region_.span.longitudeDelta / 2);
  const double dx = std::max(1e-12, b.x - a.x);
  const double dy = std::max(1e-12, b.y - a.y);
  return std::min(frame().width() / dx, frame().height() / dy);
}

CoordinateRegion MapView::regionThatFits(const CoordinateRegion& region) const {
  CoordinateRegion fitted = region;
  if (frame().width() <= 0 || frame().height() <= 0) return fitted;
  const auto a = WebMercator::toWorld(region.center.latitude + region.span.latitudeDelta / 2,
                                      region.center.longitude - region.span.longitudeDelta / 2);
  const auto b = WebMercator::toWorld(region.center.latitude - region.span.latitudeDelta / 2,
                                      region.center.longitude + region.span.longitudeDelta / 2);
  const double dx = std::max(1e-12, b.x - a.x), dy = std::max(1e-12, b.y - a.y);
  const double aspect = frame().width() / frame().height();
  const auto c = WebMercator::toWorld(region.center.latitude, region.center.longitude);
  double wx = dx, wy = dy;
  if (dx / dy < aspect)
    wx = dy * aspect;  // widen
  else
    wy = dx / aspect;  // heighten
  double top, bottom, left, right;
  // The corners of the widened world box give the new latitude span; the longitude span follows
  // straight from the world width, the code taking one world unit as 360 degrees.
  WebMercator::toCoordinate({c.x - wx / 2, c.y - wy / 2}, top, left);
  WebMercator::toCoordinate({c.x + wx / 2, c.y + wy / 2}, bottom, right);
  fitted.span.longitudeDelta = wx * 360.0;
  fitted.span.latitudeDelta = top - bottom;
  return fitted;
}

void MapView::changeRegion(const CoordinateRegion& region, bool animated) {
  // While a finger drags the map the delegate hears of it at the start and
  // the end of the drag only.
  if (delegate_ && !panning_) delegate_->regionWillChange(*this, animated);
  // Fitting here means every stored region has the frame's aspect, which pointsPerWorldUnit and
  // the conversions rely on.
  region_ = regionThatFits(region);
  // Layout runs at once so markers and the callout follow the new region before regionDidChange is
  // sent.
  setNeedsLayout();
  layoutIfNeeded();
  changed();
  if (delegate_ && !panning_) delegate_->regionDidChange(*this, animated);
}

// Centres on the world midpoint of the two corners, which in Mercator is not the mean latitude,
// and spans their degree differences, at least 1e-5 each so a single point still has a region;
// changeRegion then widens it to the frame's aspect.
void MapView::zoomToRect(Coordinate a, Coordinate b, bool animated) {
  const auto wa = WebMercator::toWorld(a.latitude, a.longitude);
  const auto wb = WebMercator::toWorld(b.latitude, b.longitude);
  CoordinateRegion region;
  WebMercator::toCoordinate(WebMercator::WorldPoint{(wa.x + wb.x) / 2, (wa.y + wb.y) / 2},
                            region.center.latitude, region.center.longitude);
  region.span.latitudeDelta = std::max(std::abs(a.latitude - b.latitude), 1e-5);
  region.span.longitudeDelta = std::max(std::abs(a.longitude - b.longitude), 1e-5);
  changeRegion(region, animated);
}

// Picks the scale that fits the corners into the frame less the padding, then builds a region
// covering the whole frame at that scale; padding that leaves no room, or a frame with no area,
// falls back to the plain zoom.
void MapView::zoomToRect(Coordinate a, Coordinate b, EdgeInsets padding, bool animated) {
  const double width = frame().width(), height = frame().height();
  const double roomX = width - padding.left - padding.right;
  const double roomY = height - padding.top - padding.bottom;
  if (roomX <= 0 || roomY <= 0 || width <= 0 || height <= 0) {
    zoomToRect(a, b, animated);
    return;
  }
  const auto wa = WebMercator::toWorld(a.latitude, a.longitude);
  const auto wb = WebMercator::toWorld(b.latitude, b.longitude);
  // Points per world unit that fit the rectangle into the room left; a single
  // point gets about the smallest span of the plain zoom (1e-5 degrees).
  const double minimum = 1e-5 / 360.0;
  // E.g. a 300 x 400 room with corners 0.01 world units apart in x and 0.005 in y gives 30000 and
  // 80000, so k is 30000 and the width binds.
  const double k = std::min(roomX / std::max(std::abs(wa.x - wb.x), minimum),
                            roomY / std::max(std::abs(wa.y - wb.y), minimum));
  // The rectangle's centre sits in the middle of the room, so the view's
  // centre is off it by half the difference of opposite insets.
  const WebMercator::WorldPoint centre{(wa.x + wb.x) / 2 + (padding.right - padding.left) / 2 / k,
                                       (wa.y + wb.y) / 2 + (padding.bottom - padding.top) / 2 / k};
  // Top and bottom latitudes come from the frame's full height at k, as degrees of latitude are
  // uneven in world units; the longitude written is not used. E.g. insets left 20 and right 60 at
  // k 1000 put the centre 0.02 world units east of the rectangle's.
  double top, bottom, longitude;
  WebMercator::toCoordinate({centre.x, centre.y - height / 2 / k}, top, longitude);
  WebMercator::toCoordinate({centre.x, centre.y + height / 2 / k}, bottom, longitude);
  CoordinateRegion region;
  WebMercator::toCoordinate(centre, region.center.latitude, region.center.longitude);
  region.span.latitudeDelta = top - bottom;
  region.span.longitudeDelta = width / k * 360.0;
  changeRegion(region, animated);
}

void MapView::setRegion(const CoordinateRegion& region, bool animated) {
  changeRegion(region, animated);
}

// Keeps the current span, which changeRegion may still refit.
void MapView::setCenterCoordinate(Coordinate center, bool animated) {
  CoordinateRegion region = region_;
  region.center = center;
  changeRegion(region, animated);
}

void MapView::setMapType(MapType type) {
  type_ = type;
  changed();
}

// Places the coordinate relative to the frame centre, where the region centre is drawn, at
// pointsPerWorldUnit points per world unit; convertPointToCoordinate reverses it.
Point MapView::convertCoordinateToPoint(Coordinate coordinate) const {
  const auto c = WebMercator::toWorld(region_.center.latitude, region_.center.longitude);
  const auto p = WebMercator::toWorld(coordinate.latitude, coordinate.longitude);
  const double k = pointsPerWorldUnit();
  return Point{frame().width() / 2 + (p.x - c.x) * k, frame().height() / 2 + (p.y - c.y) * k};
}

Coordinate MapView::convertPointToCoordinate(Point point) const {
  const auto c = WebMercator::toWorld(region_.center.latitude, region_.center.longitude);
  const double k = pointsPerWorldUnit();
  WebMercator::WorldPoint w{c.x + (point.x - frame().width() / 2) / k,
                            c.y + (point.y - frame().height() / 2) / k};
  Coordinate out;
  WebMercator::toCoordinate(w, out.latitude, out.longitude);
  return out;
}

// Same projection as convertCoordinateToPoint but from a world point already stored, so a layout
// pass skips the Mercator conversion per marker; the frame's centre lands there shifted by
// centerOffset, keeping its size.
void MapView::placeAt(AnnotationView& view, GroupPoint world, GroupPoint centre, double k) {
  const Rect f = view.frame();
  const double x = frame().width() / 2 + (world.x - centre.x) * k;
  const double y = frame().height() / 2 + (world.y - centre.y) * k;
  view.setFrame(Rect(x - f.width() / 2 + view.centerOffset.x, y - f.height() / 2 + view.centerOffset.y,
                     f.width(), f.height()));
}

// The callout is kept once made; it counts as shown only while it is a subview of this map.
bool MapView::calloutShown() const {
  return callout_ && callout_->superview() == this;
}

// Rounds log2 of the scale less 9, so doubling the points per world unit adds one level; e.g. k
// 4096 gives 3. A zero, negative, NaN or infinite scale gives 0.
int MapView::zoomLevel() const {
  const double k = pointsPerWorldUnit();
  if (!(k > 0) || !std::isfinite(k)) return 0;
  return static_cast<int>(std::lround(std::log2(k) - 9.0));
}

// Setting the same value again does nothing; a new one re-decides which annotations show as
// groups, and an empty optional turns grouping off.
void MapView::setGroupingMaxZoom(std::optional<int> level) {
  if (groupingMaxZoom_ == level) return;
  groupingMaxZoom_ = level;
  updateShownViews();
}

// The logo sits in the bottom-left corner, raised by logoLift_ above the inset.
Rect MapView::logoFrame() const {
  return Rect(kLogoInset, frame().height() - kLogoInset - kLogoSize.height - logoLift_, kLogoSize.width,
              kLogoSize.height);
}

void MapView::setLogoLift(double points) {
  logoLift_ = points;
  changed();
}

// The delegate may supply any view; otherwise a pooled pin is reused or a new one made, set to
// show a callout only when the annotation has a title. Either way the view is bound to the
// annotation.
std::shared_ptr<AnnotationView> MapView::makeView(const std::shared_ptr<Annotation>& annotation) {
  std::shared_ptr<AnnotationView> view =
      delegate_ ? delegate_->viewForAnnotation(*this, annotation) : nullptr;
  if (!view) {
    view = dequeueReusableAnnotationView(kPinIdentifier);
    if (!view) view = make<AnnotationView>(annotation, kPinIdentifier);
    view->isPin = true;
    view->canShowCallout = !annotation->title.empty();
  }
  view->setAnnotation(annotation);
  return view;
}

// Rebuilds only after annotationsChanged marked the index dirty; index positions follow indexed_,
// which holds the placeable annotations in annotations_ order, so hit i is indexed_[i].
void MapView::ensureIndex() {
  if (!indexDirty_) return;
  indexDirty_ = false;
  indexed_.clear();
  std::vector<GroupPoint> points;
  for (const auto& annotation : annotations_) {
    // Every member of annotations_ got an entry in addAnnotations and loses it only together with
    // its place in the list.
    const Placed& placed = placed_[annotation.get()];
    if (!placed.placeable) continue;
    indexed_.push_back(annotation);
    points.push_back(placed.world);
  }
  index_ = wandora::PointIndex(points);
}

// Every change invalidates the index; only a change touching a groupable annotation drops the
// cached groupings, bumps the generation and marks the snapshot for rebuilding, so edits to
// ungroupable annotations keep the groupings.
void MapView::annotationsChanged(bool groupable) {
  indexDirty_ = true;
  if (!groupable) return;
  // Groupings of the old set no longer hold; answers still on their way are
  // dropped by their generation.
  ++generation_;
  groupableDirty_ = true;
  groupings_.clear();
  requested_.clear();
}

// Rebuilds the snapshot of groupable, placeable annotations and their world points once per
// change; answers a ready grouping for the level, otherwise asks for one (once per level) and
// returns the closest ready level, or null when none is ready.
std::shared_ptr<const MapView::Grouping> MapView::groupingFor(int level) {
  if (groupableDirty_) {
    groupableDirty_ = false;
    auto members = std::make_shared<std::vector<std::shared_ptr<Annotation>>>();
    auto points = std::make_shared<std::vector<GroupPoint>>();
    for (const auto& annotation : annotations_) {
      const Placed& placed = placed_[annotation.get()];
      if (!annotation->groupable || !placed.placeable) continue;
      members->push_back(annotation);
      points->push_back(placed.world);
    }
    groupable_ = std::move(members);
    groupablePoints_ = std::move(points);
  }
  if (auto it = groupings_.find(level); it != groupings_.end()) return it->second;
  if (!requested_.count(level)) requestGrouping(level);
  // Until it comes the nearest level ready stands in (it is of the same
  // markers; a pinch shows the groups it started with).
  std::shared_ptr<const Grouping> nearest;
  int best = 0;
  // E.g. with levels 4 and 9 ready and 7 asked, 9 is 2 away and 4 is 3, so 9 stands in; on a tie
  // the one visited first stays.
  for (const auto& [ready, grouping] : groupings_)
    if (!nearest || std::abs(ready - level) < best) {
      nearest = grouping;
      best = std::abs(ready - level);
    }
  return nearest;
}

// The level is marked requested even when no workers or main loop exist, so layouts do not ask
// again; the worker gets the snapshot by shared pointer and posts its result holding the map only
// weakly, so a destroyed map receives nothing.
void MapView::requestGrouping(int level) {
  requested_.insert(level);
  auto& context = platform::ctx();
  if (!context.workers || !context.mainLoop) return;
  // kGroupReach is in points; dividing by 2^(9+level), the scale that level stands for, gives
  // world units; e.g. at level 3 it is kGroupReach / 4096.
  const double reach = kGroupReach / std::ldexp(1.0, 9 + level);
  std::weak_ptr<View> weak = weak_from_this();
  auto members = groupable_;
  auto points = groupablePoints_;
  const std::uint64_t generation = generation_;
  auto loop = context.mainLoop;
  context.workers->detach([weak, members, points, reach, level, generation, loop] {
    auto grouping = std::make_shared<Grouping>();
    grouping->members = members;
    auto groups = std::make_shared<std::vector<wandora::MarkerGroup>>(wandora::groupMarkers(*points, reach));
    grouping->groups = std::move(groups);
    loop->post([weak, grouping, level, generation] {
      if (auto map = std::static_pointer_cast<MapView>(weak.lock()))
        map->groupingArrived(level, generation, grouping);
    });
  });
}

// Answers made before the last groupable change carry an older generation and are dropped; a
// current one is cached for its level and the markers are recomputed.
void MapView::groupingArrived(int level, std::uint64_t generation, std::shared_ptr<const Grouping> grouping) {
  if (generation != generation_) return;
  groupings_[level] = std::move(grouping);
  requested_.erase(level);
  updateShownViews();
}

// Decides which single annotations and which groups belong on screen, returns unwanted views to
// their pools, makes views for newly wanted ones, places them all, and restacks when the set
// changed or restackAnyway asks.
void MapView::updateShownViews(bool restackAnyway) {
  const double width = frame().width(), height = frame().height();
  const double k = pointsPerWorldUnit();
  const GroupPoint centre = [&] {
    const auto c = WebMercator::toWorld(region_.center.latitude, region_.center.longitude);
    return GroupPoint{c.x, c.y};
  }();
  // The shown region widened by the margin; a turned map shows its corners
  // too, so it takes the half diagonal on both axes.
  double halfX = width / 2 + kViewMargin, halfY = height / 2 + kViewMargin;
  // E.g. a turned 320 x 480 map takes about 288 points plus the margin on both axes.
  if (rotation() != 0.0) halfX = halfY = std::hypot(width, height) / 2 + kViewMargin;
  const GroupPoint min{centre.x - halfX / k, centre.y - halfY / k};
  const GroupPoint max{centre.x + halfX / k, centre.y + halfY / k};
  auto inside = [&](GroupPoint p) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; };

  ensureIndex();
  // Without area or a finite positive scale nothing is looked up or placed; only the selected
  // annotation and dragged views keep their views.
  const bool sized = width > 0 && height > 0 && std::isfinite(k) && k > 0;
  // Grouping applies from the coarsest zoom up to groupingMaxZoom_ inclusive; e.g. with a maximum
  // of 12 a map at level 13 shows every annotation singly.
  const bool grouping = sized && groupingMaxZoom_ && zoomLevel() <= *groupingMaxZoom_;
  std::shared_ptr<const Grouping> groups = grouping ? groupingFor(zoomLevel()) : nullptr;

  // Each annotation maps to a pointer at its owning shared_ptr in indexed_, the grouping's members
  // or selected_; emplace keeps the first entry, so an annotation found twice gets one view.
  std::unordered_map<const Annotation*, const std::shared_ptr<Annotation>*> singles;
  if (sized)
    index_.forEachIn(min, max, [&](std::size_t i) {
      const auto& annotation = indexed_[i];
      // Grouped annotations show through their grouping (none while it is made).
      if (grouping && annotation->groupable) return;
      singles.emplace(annotation.get(), &annotation);
    });
  std::unordered_set<const wandora::MarkerGroup*> wantedGroups;
  if (groups)
    for (const auto& group : *groups->groups) {
      // Groups are tested by their own position against the same widened box; a group of one shows
      // as its annotation's own view.
      if (!inside(group.at)) continue;
      if (group.single()) {
        const auto& annotation = (*groups->members)[group.members.front()];
        // The grouping may be of a nearer level: it names only annotations still on the map.
        if (placed_.count(annotation.get())) singles.emplace(annotation.get(), &annotation);
      } else {
        wantedGroups.insert(&group);
      }
    }
  // The selected annotation gets a view whenever it is placeable, even outside the box or inside a
  // group.
  if (selected_ && placed_.count(selected_.get()) && placed_[selected_.get()].placeable)
    singles.emplace(selected_.get(), &selected_);

  bool stackChanged = restackAnyway;
  for (auto it = views_.begin(); it != views_.end();) {
    // Views stay while still wanted or while a drag runs; others return to the pool under their
    // identifier, or are just dropped without one, and restack then removes them from the subviews
    // since it keeps no unmanaged annotation view.
    if (singles.count(it->first) || it->second->isDragging()) {
      ++it;
      continue;
    }
    auto& view = it->second;
    if (!view->reuseIdentifier().empty()) reusePool_[view->reuseIdentifier()].push_back(view);
    it = views_.erase(it);
    stackChanged = true;
  }
  for (auto it = groupViews_.begin(); it != groupViews_.end();) {
    // A group view stays only if the grouping shown is the very same object and its group is still
    // wanted; keys are addresses inside that grouping's vector, which shownGrouping_ keeps alive,
    // so any other grouping pools every group view.
    if (groups == shownGrouping_ && wantedGroups.count(it->first)) {
      ++it;
      continue;
    }
    groupPool_.push_back(it->second);
    it = groupViews_.erase(it);
    stackChanged = true;
  }
  shownGrouping_ = groups;
  for (const auto& [key, annotation] : singles) {
    if (views_.count(key)) continue;
    // makeView may ask the delegate or take a pooled view.
    views_[key] = makeView(*annotation);
    stackChanged = true;
  }
  for (const wandora::MarkerGroup* group : wantedGroups) {
    if (groupViews_.count(group)) continue;
    std::shared_ptr<MarkerGroupView> view;
    // Group views are recycled from their own pool before a new one is made.
    if (!groupPool_.empty()) {
      view = groupPool_.back();
      groupPool_.pop_back();
      view->prepareForReuse();
    } else {
      view = make<MarkerGroupView>();
    }
    // The group's world position is turned back into a coordinate for the view.
    Coordinate at;
    WebMercator::toCoordinate({group->at.x, group->at.y}, at.latitude, at.longitude);
    view->show(groups->members, groups->groups, *group, at);
    groupViews_[group] = view;
    stackChanged = true;
  }
  if (sized) {
    // Dragged views are not moved, so the finger keeps control; group views go to their group's
    // world point.
    for (auto& [key, view] : views_)
      if (!view->isDragging()) placeAt(*view, placed_[key].world, centre, k);
    for (auto& [group, view] : groupViews_)
      placeAt(*view, group->at, centre, k);
  }
  if (stackChanged) restack();
}

void MapView::restack() {
  // Markers lie in the order their annotations came (a group where its first
  // member would), below the other subviews (the callout bubble).
  std::vector<std::pair<std::uint64_t, std::shared_ptr<View>>> markers;
  markers.reserve(views_.size() + groupViews_.size());
  std::unordered_set<const View*> managed;
  for (const auto& [key, view] : views_) {
    markers.emplace_back(placed_[key].order, view);
    managed.insert(view.get());
  }
  for (const auto& [group, view] : groupViews_) {
    const auto& first = (*shownGrouping_->members)[group->members.front()];
    auto it = placed_.find(first.get());
    // A first member no longer on the map takes order 0 and sorts under every other marker.
    markers.emplace_back(it == placed_.end() ? 0 : it->second.order, view);
    managed.insert(view.get());
  }
  // Orders come from nextOrder_, so annotations added later draw above earlier ones.
  std::sort(markers.begin(), markers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::shared_ptr<View>> ordered;
  ordered.reserve(markers.size() + 4);
  for (auto& [order, view] : markers)
    ordered.push_back(std::move(view));
  // Other subviews keep their relative order above the markers; annotation views not managed here,
  // just sent to a pool, are left out.
  for (const auto& view : subviews())
    if (!managed.count(view.get()) && !dynamic_cast<AnnotationView*>(view.get())) ordered.push_back(view);
  // All out front-most first (each found at the end of the list, so the
  // whole set leaves in one pass), then all in again in their order.
  while (!subviews().empty())
    subviews().back()->removeFromSuperview();
  for (auto& view : ordered)
    addSubview(std::move(view));
}

void MapView::addAnnotation(std::shared_ptr<Annotation> annotation) {
  addAnnotations({std::move(annotation)});
}

// Each new annotation gets the next insertion order and, when its coordinate is a real place, its
// world point; null and already present annotations are skipped, and nothing is recomputed when
// none was added.
void MapView::addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
  bool added = false, groupable = false;
  for (auto& annotation : annotations) {
    // An annotation is on the map once.
    if (!annotation || placed_.count(annotation.get())) continue;
    const Coordinate c = annotation->coordinate;
    Placed placed;
    placed.order = nextOrder_++;
    // A position that is not a place on the earth is never drawn.
    placed.placeable = std::isfinite(c.latitude) && std::isfinite(c.longitude) &&
                       std::abs(c.latitude) <= 90 && std::abs(c.longitude) <= 180;
    // An unplaceable annotation has no world point; e.g. latitude 91 stays listed but is skipped
    // by the index and the grouping.
    if (placed.placeable) {
      const auto w = WebMercator::toWorld(c.latitude, c.longitude);
      placed.world = {w.x, w.y};
    }
    placed_[annotation.get()] = placed;
    annotations_.push_back(annotation);
    added = true;
    groupable = groupable || annotation->groupable;
  }
  if (!added) return;
  // groupable is true when any added annotation is groupable, so adding only ungroupable ones
  // keeps the cached groupings.
  annotationsChanged(groupable);
  updateShownViews();
}

void MapView::removeAnnotation(const std::shared_ptr<Annotation>& annotation) {
  removeAnnotations({annotation});
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
  // The argument may be annotations() itself, which changes below.
  const std::vector<std::shared_ptr<Annotation>> gone = annotations;
  // Deselecting first removes the callout and tells the delegate while the view still exists.
  if (selected_ && std::find(gone.begin(), gone.end(), selected_) != gone.end())
    deselectAnnotation(selected_);
  // The views go to the reuse pool in the order given; all of them leave the
  // map in one pass over its subviews.
  std::unordered_set<const Annotation*> removed;
  bool groupable = false;
  for (const auto& annotation : gone) {
    // Null, unknown and repeated entries are skipped.
    if (!annotation || !placed_.count(annotation.get()) || removed.count(annotation.get())) continue;
    removed.insert(annotation.get());
    groupable = groupable || annotation->groupable;
    placed_.erase(annotation.get());
    auto it = views_.find(annotation.get());
    if (it == views_.end()) continue;
    auto view = it->second;
    views_.erase(it);
    if (!view->reuseIdentifier().empty()) reusePool_[view->reuseIdentifier()].push_back(view);
  }
  if (removed.empty()) return;
  annotations_.erase(std::remove_if(annotations_.begin(), annotations_.end(),
                                    [&](const auto& a) { return removed.count(a.get()) > 0; }),
                     annotations_.end());
  annotationsChanged(groupable);
  // The removed views already left views_ here, so updateShownViews would see no change;
  // restackAnyway makes it drop them from the subviews.
  updateShownViews(true);
}

// Recomputes placeability and world point after the caller changed the coordinate; an annotation
// now unplaceable keeps its old world point but drops out of index and grouping. Unknown
// annotations are ignored.
void MapView::annotationMoved(const Annotation& annotation) {
  auto it = placed_.find(&annotation);
  if (it == placed_.end()) return;
  const Coordinate c = annotation.coordinate;
  it->second.placeable = std::isfinite(c.latitude) && std::isfinite(c.longitude) &&
                         std::abs(c.latitude) <= 90 && std::abs(c.longitude) <= 180;
  if (it->second.placeable) {
    const auto w = WebMercator::toWorld(c.latitude, c.longitude);
    it->second.world = {w.x, w.y};
  }
  annotationsChanged(annotation.groupable);
  updateShownViews();
}

// Members at one place cannot be told apart by zooming, so they are listed; otherwise the map
// zooms to the group's box.
void MapView::openGroup(MarkerGroupView& view) {
  const wandora::MarkerGroup* group = view.group();
  if (!group) return;
  if (group->samePlace()) {
    showGroupList(view.members());
    return;
  }
  Coordinate northWest, southEast;
  // World y grows southwards here, as pointsPerWorldUnit takes the north-west corner as the
  // smaller point, so min is the north-west corner.
  WebMercator::toCoordinate({group->min.x, group->min.y}, northWest.latitude, northWest.longitude);
  WebMercator::toCoordinate({group->max.x, group->max.y}, southEast.latitude, southEast.longitude);
  // Room around the rectangle for the markers standing on its edges.
  zoomToRect(northWest, southEast, EdgeInsets{kGroupReach + 20, kGroupReach, 20, kGroupReach}, true);
}

// Lists members by title, or subtitle when the title is empty; the handler holds the map weakly,
// ignores indices outside the list, and selects the chosen member only if it is still on the map.
void MapView::showGroupList(const std::vector<std::shared_ptr<Annotation>>& members) {
  std::vector<std::string> titles;
  for (const auto& member : members)
    titles.push_back(member->title.empty() ? member->subtitle : member->title);
  auto sheet = std::make_shared<ActionSheet>(std::string{}, nullptr, std::string(kGroupListCancel),
                                             std::nullopt, titles);
  std::weak_ptr<View> weak = weak_from_this();
  sheet->onButton = [weak, members](int index) {
    auto map = std::static_pointer_cast<MapView>(weak.lock());
    if (!map || index < 0 || index >= static_cast<int>(members.size())) return;
    // The chosen one shows on its own, selected.
    if (map->placed_.count(members[static_cast<std::size_t>(index)].get()))
      map->selectAnnotation(members[static_cast<std::size_t>(index)]);
  };
  sheet->show();
}

AnnotationView* MapView::viewForAnnotation(const Annotation& annotation) const {
  auto it = views_.find(&annotation);
  return it == views_.end() ? nullptr : it->second.get();
}

// Takes the most recently pooled view for the identifier and resets it; null when the pool is
// unknown or empty.
std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationView(const std::string& identifier) {
  auto it = reusePool_.find(identifier);
  if (it == reusePool_.end() || it->second.empty()) return nullptr;
  auto view = it->second.back();
  it->second.pop_back();
  view->prepareForReuse();
  return view;
}

// Targets on accessory controls are replaced, not added, so a control shown again reports once;
// the handler holds the annotation view weakly. The bubble sits centred above the view with a
// 2-point gap, as layoutSubviews repeats.
void MapView::showCallout(AnnotationView& view) {
  if (!callout_) callout_ = make<CalloutView>();
  callout_->configure(*view.annotation(), view.leftCalloutAccessoryView, view.rightCalloutAccessoryView);
  // Accessory controls report to the delegate with the annotation's view.
  std::weak_ptr<View> weakView = view.weak_from_this();
  for (auto& accessory : {view.leftCalloutAccessoryView, view.rightCalloutAccessoryView}) {
    auto control = std::dynamic_pointer_cast<Control>(accessory);
    if (!control) continue;
    control->removeAllTargets();
    control->addTarget(ControlEvent::TouchUpInside, [this, weakView](Control& sender) {
      auto v = std::static_pointer_cast<AnnotationView>(weakView.lock());
      if (v && delegate_) delegate_->calloutAccessoryControlTapped(*this, *v, sender);
    });
  }
  const Rect f = view.frame();
  const Rect c = callout_->frame();
  callout_->setFrame(Rect(f.midX() - c.width() / 2, f.y() - c.height() - 2, c.width(), c.height()));
  addSubview(callout_);
}

// Selecting the current annotation again does nothing; another one is deselected first. Setting
// selected_ before updateShownViews forces a view; if none appears, as for an unplaceable
// coordinate, the selection is undone without any delegate call.
void MapView::selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool) {
  if (!annotation || selected_ == annotation) return;
  if (selected_) deselectAnnotation(selected_);
  if (!placed_.count(annotation.get())) return;
  // The selected annotation has a view wherever it is, outside any group.
  selected_ = annotation;
  updateShownViews();
  auto* view = viewForAnnotation(*annotation);
  if (!view) {
    selected_.reset();
    return;
  }
  view->setSelected(true);
  if (view->canShowCallout && (!annotation->title.empty() || !annotation->subtitle.empty()))
    showCallout(*view);
  if (delegate_) delegate_->didSelectAnnotationView(*this, *view);
}

// Only the selected annotation can be deselected; the delegate hears of it only if a view still
// exists.
void MapView::deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool) {
  if (!annotation || selected_ != annotation) return;
  // `annotation` may be `selected_` itself, which is cleared next.
  const std::shared_ptr<Annotation> deselected = annotation;
  selected_.reset();
  if (callout_) callout_->removeFromSuperview();
  if (auto* view = viewForAnnotation(*deselected)) {
    view->setSelected(false);
    if (delegate_) delegate_->didDeselectAnnotationView(*this, *view);
  }
}

void MapView::addOverlay(std::shared_ptr<Polyline> polyline) {
  if (!polyline) return;
  overlays_.push_back(std::move(polyline));
  changed();
}

// Removes every copy of the polyline.
void MapView::removeOverlay(const std::shared_ptr<Polyline>& polyline) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), polyline), overlays_.end());
  changed();
}

// The delegate's style wins; without a delegate or an answer the default style is used.
PolylineStyle MapView::styleFor(const Polyline& polyline) {
  if (delegate_)
    if (auto style = delegate_->styleForOverlay(*this, polyline)) return *style;
  return PolylineStyle{};
}

// The manager is made on first use and kept; turning off stops updates and forgets the last fix
// but keeps the manager for a later turn-on.
void MapView::setShowsUserLocation(bool shows) {
  if (shows == showsUser_) return;
  showsUser_ = shows;
  if (shows) {
    if (!locationManager_) {
      locationManager_ = std::make_shared<platform::LocationManager>(platform::ctx().locationSource);
      locationManager_->setDelegate(this);
    }
    locationManager_->startUpdatingLocation();
    locationManager_->startUpdatingHeading();
  } else if (locationManager_) {
    locationManager_->stopUpdatingLocation();
    locationManager_->stopUpdatingHeading();
    userLocation_.reset();
  }
  changed();
}

// E.g. delivered (30.0, 120.0) and shifted (30.002, 120.005) store a shift of (0.002, 0.005),
// added in userLocationCoordinate.
void MapView::setUserLocationShift(Coordinate delivered, Coordinate shifted) {
  userShift_ = CoordinateSpan{shifted.latitude - delivered.latitude, shifted.longitude - delivered.longitude};
  changed();
}

std::optional<Coordinate> MapView::userLocationCoordinate() const {
  if (!userLocation_) return std::nullopt;
  Coordinate at{userLocation_->latitude, userLocation_->longitude};
  // The shift applies only to the standard map type; others show the fix as delivered.
  if (type_ == MapType::Standard) {
    at.latitude += userShift_.latitudeDelta;
    at.longitude += userShift_.longitudeDelta;
  }
  return at;
}

// Turns the accuracy into a latitude offset, projects both ends and takes their vertical distance
// in points, so the Mercator stretch at this latitude counts; e.g. 111195 m is one degree. The
// 89.9 cap keeps the projection finite.
double MapView::userAccuracyRadius() const {
  const auto at = userLocationCoordinate();
  if (!at) return 0;
  const double metres = userLocation_->horizontalAccuracy;
  if (!std::isfinite(metres) || metres <= 0) return 0;
  // Along the meridian a degree of latitude is the same length everywhere;
  // the map's own projection says how many points it takes here.
  constexpr double kMetresPerDegreeOfLatitude = 111195.0;
  const double north = std::min(89.9, at->latitude + metres / kMetresPerDegreeOfLatitude);
  const Point a = convertCoordinateToPoint(*at);
  const Point b = convertCoordinateToPoint({north, at->longitude});
  return std::abs(a.y - b.y);
}

bool MapView::isUserLocationVisible() const {
  const auto at = userLocationCoordinate();
  if (!at) return false;
  const Point p = convertCoordinateToPoint(*at);
  // The projected point is relative to the frame origin, so the bounds origin is added before the
  // test.
  return bounds().contains(Point{p.x + bounds().x(), p.y + bounds().y()});
}

// Each fix is stored, drawn and passed to the delegate as delivered, without the shift.
void MapView::didUpdateToLocation(platform::LocationManager&, const platform::Location& location,
                                  const std::optional<platform::Location>&) {
  userLocation_ = location;
  changed();
  if (delegate_) delegate_->didUpdateUserLocation(*this, location);
}

void MapView::didUpdateHeading(platform::LocationManager&, const platform::Heading& heading) {
  heading_ = heading;
  changed();
}

void MapView::didFailWithError(platform::LocationManager&, platform::LocationError error) {
  if (delegate_) delegate_->didFailToLocateUser(*this, error);
}

// The new centre is the coordinate at the frame centre less the finger's move, so the map follows
// the finger.
void MapView::userPan(double dx, double dy) {
  if (!scrollEnabled) return;
  const Point centre{frame().width() / 2 - dx, frame().height() / 2 - dy};
  setCenterCoordinate(convertPointToCoordinate(centre), false);
}

// A factor above 1 zooms in; spans stay between 1e-5 and 170 degrees latitude or 360 longitude;
// e.g. factor 2 on a 0.1-degree span gives 0.05.
void MapView::userZoom(double factor) {
  if (!zoomEnabled || factor <= 0) return;
  CoordinateRegion region = region_;
  region.span.latitudeDelta = std::clamp(region.span.latitudeDelta / factor, 1e-5, 170.0);
  region.span.longitudeDelta = std::clamp(region.span.longitudeDelta / factor, 1e-5, 360.0);
  changeRegion(region, false);
}

void MapView::userZoomAt(Point local, double factor) {
  if (!zoomEnabled || factor <= 0) return;
  // The coordinate under the point stays there: the centre moves towards
  // the point by the share of the distance the zoom takes away.
  const Point centre{frame().width() / 2, frame().height() / 2};
  // E.g. centre (160, 240), point (60, 40), factor 2: keep is (110, 140), halfway, and becomes the
  // new centre.
  const Point keep{local.x + (centre.x - local.x) / factor, local.y + (centre.y - local.y) / factor};
  CoordinateRegion region = region_;
  region.center = convertPointToCoordinate(keep);
  region.span.latitudeDelta = std::clamp(region.span.latitudeDelta / factor, 1e-5, 170.0);
  region.span.longitudeDelta = std::clamp(region.span.longitudeDelta / factor, 1e-5, 360.0);
  changeRegion(region, false);
}

// Subviews get the double tap first; otherwise the map zooms in by 2 about the tapped point.
bool MapView::handleDoubleTap(Point local) {
  if (View::handleDoubleTap(local)) return true;
  if (!zoomEnabled) return false;
  userZoomAt(local, 2.0);
  return true;
}

bool MapView::wantsDoubleTap(Point local) const {
  return zoomEnabled || View::wantsDoubleTap(local);
}

// Zooms by the scale given about the pinch point.
bool MapView::handlePinch(Point local, double scale) {
  if (!zoomEnabled) return false;
  userZoomAt(local, scale);
  return true;
}

// A map drag sends regionWillChange once; panning_ then keeps changeRegion quiet until dragEnded
// sends regionDidChange.
bool MapView::dragBegan(Point, Point) {
  if (!scrollEnabled || !userInteractionEnabled()) return false;
  if (delegate_) delegate_->regionWillChange(*this, false);
  panning_ = true;
  return true;
}

void MapView::dragMoved(Point, double fingerDx, double fingerDy) {
  if (panning_) userPan(fingerDx, fingerDy);
}

void MapView::dragEnded(bool) {
  if (!panning_) return;
  panning_ = false;
  if (delegate_) delegate_->regionDidChange(*this, false);
}

bool MapView::handleTap(Point) {
  // A tap on the map itself (not on an annotation view) closes the callout.
  if (selected_) deselectAnnotation(selected_);
  return true;
}

// Layout re-places markers for the current region, then moves the callout to stay above the
// selected view.
void MapView::layoutSubviews() {
  updateShownViews();
  if (selected_ && callout_)
    if (auto* view = viewForAnnotation(*selected_)) {
      const Rect f = view->frame(), c = callout_->frame();
      callout_->setFrame(Rect(f.midX() - c.width() / 2, f.y() - c.height() - 2, c.width(), c.height()));
    }
}

}  // namespace ui
