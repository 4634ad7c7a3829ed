#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "geo/MarkerGroups.h"
#include "geo/PointIndex.h"
#include "platform/Location.h"
#include "ui/Control.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace ui {

struct Coordinate {
  double latitude = 0.0;
  double longitude = 0.0;
  bool operator==(const Coordinate&) const = default;
};

struct CoordinateSpan {
  double latitudeDelta = 0.0;
  double longitudeDelta = 0.0;
};

struct CoordinateRegion {
  Coordinate center;
  CoordinateSpan span;
};

enum class MapType { Standard, Satellite, Hybrid };

// A placed item; screens derive their own to carry a record.
class Annotation {
 public:
  virtual ~Annotation() = default;
  Coordinate coordinate;
  std::string title;
  std::string subtitle;
  // Whether the map may show it inside a group of overlapping markers; a
  // draggable pin or a bubble standing on its marker may not be.
  bool groupable = true;
};

// The view of an annotation: a picture (or a pin) whose centre sits on the
// coordinate, shifted by centerOffset; may show a callout when selected.
class AnnotationView : public View {
 public:
  explicit AnnotationView(std::shared_ptr<Annotation> annotation = nullptr, std::string reuseIdentifier = {})
      : View(Rect(0, 0, 32, 39)),
        annotation_(std::move(annotation)),
        reuseIdentifier_(std::move(reuseIdentifier)) {}
  const char* className() const override { return "AnnotationView"; }

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  const std::shared_ptr<Annotation>& annotation() const { return annotation_; }
  void setAnnotation(std::shared_ptr<Annotation> annotation) { annotation_ = std::move(annotation); }
  const Image& image() const { return image_; }
  void setImage(const Image& image);
  std::vector<Image> displayedImages() const override {
    auto all = View::displayedImages();
    if (!image_.empty()) all.push_back(image_);
    return all;
  }
  Point centerOffset;
  bool canShowCallout = false;
  // A draggable view follows a finger that drags it; when the finger lets go
  // its annotation takes the coordinate under the view's centre.
  bool draggable = false;
  bool isPin = false;  // drawn as the platform's pin when no image is set
  // The point of the view, in units of its size, that stays in place while
  // it is scaled or turned: its centre unless set (a bubble growing out of
  // its pointer anchors at the pointer's tip).
  Point transformAnchor{0.5, 0.5};
  // Where the point `local` of the view (in its own size) is shown in the map
  // at `scale` and `rotation` (the view's own, or their values part-way
  // through an animation).
  Point transformedPoint(Point local, double scale, double rotation) const;
  std::shared_ptr<View> leftCalloutAccessoryView;
  std::shared_ptr<View> rightCalloutAccessoryView;
  bool selected() const { return selected_; }
  void setSelected(bool selected);
  virtual void prepareForReuse() { setSelected(false); }
  // A tap selects the annotation in its map.
  bool handleTap(Point local) override;
  bool dragBegan(Point local, Point firstMove) override;
  void dragMoved(Point local, double fingerDx, double fingerDy) override;
  void dragEnded(bool cancelled) override;
  bool isDragging() const { return dragging_; }

 private:
  std::shared_ptr<Annotation> annotation_;
  std::string reuseIdentifier_;
  Image image_;
  bool selected_ = false;
  bool dragging_ = false;
  Rect dragStartFrame_;
};

// A line through coordinates, drawn over the map.
struct Polyline {
  std::vector<Coordinate> points;
};

struct PolylineStyle {
  Color strokeColor{0, 0, 1, 0.7};
  double lineWidth = 4.0;
};

class MapView;
class MarkerGroupView;

class MapViewDelegate {
 public:
  virtual ~MapViewDelegate() = default;
  // Null: the default pin.
  virtual std::shared_ptr<AnnotationView> viewForAnnotation(MapView&, const std::shared_ptr<Annotation>&) {
    return nullptr;
  }
  virtual std::optional<PolylineStyle> styleForOverlay(MapView&, const Polyline&) { return std::nullopt; }
  virtual void regionWillChange(MapView&, bool animated) { (void)animated; }
  virtual void regionDidChange(MapView&, bool animated) { (void)animated; }
  virtual void didSelectAnnotationView(MapView&, AnnotationView&) {}
  // A draggable annotation view was dropped; its annotation has the new coordinate.
  virtual void didEndDraggingAnnotationView(MapView&, AnnotationView&) {}
  virtual void didDeselectAnnotationView(MapView&, AnnotationView&) {}
  virtual void calloutAccessoryControlTapped(MapView&, AnnotationView&, Control&) {}
  virtual void didUpdateUserLocation(MapView&, const platform::Location&) {}
  virtual void didFailToLocateUser(MapView&, platform::LocationError) {}
};

// The bubble over a selected annotation: title, subtitle, accessories.
class CalloutView : public View {
 public:
  CalloutView();
  const char* className() const override { return "CalloutView"; }
  Label& titleLabel() { return *title_; }
  Label& subtitleLabel() { return *subtitle_; }
  void configure(const Annotation& annotation, std::shared_ptr<View> left, std::shared_ptr<View> right);

 private:
  std::shared_ptr<Label> title_, subtitle_;
  std::shared_ptr<View> left_, right_;
};

// A map: region, type, annotations with reusable views and callouts,
// polylines and the user's position and heading. Points and coordinates are
// converted with the Web Mercator projection; the region is widened to the
// view's aspect ratio as the platform does.
class MapView : public View, private platform::LocationManagerDelegate {
 public:
  explicit MapView(Rect frame = {});
  ~MapView() override;
  const char* className() const override { return "MapView"; }

  void setDelegate(MapViewDelegate* delegate) { delegate_ = delegate; }
  MapViewDelegate* delegate() const { return delegate_; }

  const CoordinateRegion& region() const { return region_; }
  void setRegion(const CoordinateRegion& region, bool animated = false);
  CoordinateRegion regionThatFits(const CoordinateRegion& region) const;
  Coordinate centerCoordinate() const { return region_.center; }
  void setCenterCoordinate(Coordinate center, bool animated = false);
  MapType mapType() const { return type_; }
  void setMapType(MapType type);
  bool zoomEnabled = true;
  bool scrollEnabled = true;
  // How many points of the map's top are covered by bars laid over it;
  // what is shown on the map (a callout) is kept below them.
  double coveredTop = 0.0;

  // Zoom level of the region shown: the map is 2^(9 + level) points wide at
  // a whole level (as the zoom model counts them), rounded to the nearest.
  int zoomLevel() const;
  // Markers that would cover each other are shown as one group marker at
  // zoom levels up to this one (none: never). Each screen keeps the levels
  // it opens at, and closer ones, free of groups.
  std::optional<int> groupingMaxZoom() const { return groupingMaxZoom_; }
  void setGroupingMaxZoom(std::optional<int> level);
  // Markers closer than this many points on both axes are grouped.
  static constexpr double kGroupReach = 44;
  // Annotation views exist for annotations inside the shown region widened
  // by this many points on every side (and for the selected one).
  static constexpr double kViewMargin = 64;

  // The map provider's logo: at the bottom left corner, `logoLift` points
  // higher than that when a screen's bars cover the map's bottom.
  static constexpr const char* kLogoImage = "map_logo.png";
  Rect logoFrame() const;
  double logoLift() const { return logoLift_; }
  void setLogoLift(double points);

  Point convertCoordinateToPoint(Coordinate coordinate) const;
  Coordinate convertPointToCoordinate(Point point) const;

  void addAnnotation(std::shared_ptr<Annotation> annotation);
  void addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
  void removeAnnotation(const std::shared_ptr<Annotation>& annotation);
  void removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
  const std::vector<std::shared_ptr<Annotation>>& annotations() const { return annotations_; }
  AnnotationView* viewForAnnotation(const Annotation& annotation) const;
  std::shared_ptr<AnnotationView> dequeueReusableAnnotationView(const std::string& identifier);
  void selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated = false);
  void deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated = false);
  std::shared_ptr<Annotation> selectedAnnotation() const { return selected_; }
  CalloutView* callout() const { return callout_.get(); }

  void addOverlay(std::shared_ptr<Polyline> polyline);
  void removeOverlay(const std::shared_ptr<Polyline>& polyline);
  const std::vector<std::shared_ptr<Polyline>>& overlays() const { return overlays_; }
  PolylineStyle styleFor(const Polyline& polyline);

  // User position: with showsUserLocation on, the map follows the context's
  // location source.
  bool showsUserLocation() const { return showsUser_; }
  void setShowsUserLocation(bool shows);
  const std::optional<platform::Location>& userLocation() const { return userLocation_; }
  const std::optional<platform::Heading>& userHeading() const { return heading_; }
  // The location source delivers world positions, but a street map is drawn
  // in the shifted national system, as are the markers placed on it. The
  // shift comes from the guide server, so the screen that converts positions
  // hands over each delivered position with its shifted one; the map moves
  // the dot by that shift on a street map (the shift of the latest converted
  // position also serves the positions that follow until the next one) and
  // shows the world position on satellite imagery.
  void setUserLocationShift(Coordinate delivered, Coordinate shifted);
  // Where the dot of the user's position is drawn; none without a position.
  std::optional<Coordinate> userLocationCoordinate() const;
  // Radius in points of the halo drawn around the dot: the position's
  // horizontal accuracy at the current scale; 0 without a position or with
  // an accuracy that is not a positive number of metres.
  double userAccuracyRadius() const;
  bool isUserLocationVisible() const;

  // Shows the rectangle between two coordinates (a route, a set of markers)
  // as large as the view allows.
  void zoomToRect(Coordinate corner, Coordinate oppositeCorner, bool animated = false);
  // The same inside the view less the given insets, so that what is drawn
  // around the rectangle's edges (markers centred on its corners) stays in
  // view. Insets that leave no room are ignored.
  void zoomToRect(Coordinate corner, Coordinate oppositeCorner, EdgeInsets padding, bool animated = false);

  // User input: a drag of the map by points, a pinch by a factor (about the
  // view's centre, or about a point that then stays under the fingers).
  void userPan(double dx, double dy);
  void userZoom(double factor);
  void userZoomAt(Point local, double factor);
  bool handleTap(Point local) override;
  // A double tap zooms in one level about the tapped point.
  bool handleDoubleTap(Point local) override;
  bool wantsDoubleTap(Point local) const override;
  bool handlePinch(Point local, double scale) override;
  // A finger drag moves the map; the region events come once at its start
  // and once at its end.
  bool dragBegan(Point local, Point firstMove) override;
  void dragMoved(Point local, double fingerDx, double fingerDy) override;
  void dragEnded(bool cancelled) override;
  void layoutSubviews() override;
  // A tap on a group marker: the map zooms to the members' rectangle, or,
  // when they all share one place, lists them to choose one.
  void openGroup(MarkerGroupView& group);

 private:
  // What the map knows of an annotation on it.
  struct Placed {
    std::uint64_t order = 0;  // stacking: later annotations lie above
    wandora::GroupPoint world;
    bool placeable = false;  // a finite, plausible coordinate
  };
  struct Grouping;
  // Makes, reuses and drops annotation and group views so that exactly the
  // annotations and groups inside the shown region (plus the margin) have
  // one, each placed on its coordinate.
  void updateShownViews(bool restackAnyway = false);
  std::shared_ptr<AnnotationView> makeView(const std::shared_ptr<Annotation>& annotation);
  void restack();
  void ensureIndex();
  // The groups for `level` when they are ready, otherwise those of the
  // nearest level that is (asking for `level` off the interface thread);
  // null when none is.
  std::shared_ptr<const Grouping> groupingFor(int level);
  void requestGrouping(int level);
  void groupingArrived(int level, std::uint64_t generation, std::shared_ptr<const Grouping> grouping);
  void annotationsChanged(bool groupable);
  void placeAt(AnnotationView& view, wandora::GroupPoint world, wandora::GroupPoint centre, double k);
  void showGroupList(const std::vector<std::shared_ptr<Annotation>>& members);
  // The annotation moved under a dragged view.
  void annotationMoved(const Annotation& annotation);
  void didUpdateToLocation(platform::LocationManager&, const platform::Location& location,
                           const std::optional<platform::Location>& old) override;
  void didUpdateHeading(platform::LocationManager&, const platform::Heading& heading) override;
  void didFailWithError(platform::LocationManager&, platform::LocationError error) override;
  double pointsPerWorldUnit() const;
  bool calloutShown() const;
  void showCallout(AnnotationView& view);
  void changeRegion(const CoordinateRegion& region, bool animated);
  friend class AnnotationView;
  friend class MarkerGroupView;

  MapViewDelegate* delegate_ = nullptr;
  CoordinateRegion region_{{39.9042, 116.4074}, {0.05, 0.05}};
  MapType type_ = MapType::Standard;
  std::vector<std::shared_ptr<Annotation>> annotations_;
  std::unordered_map<const Annotation*, Placed> placed_;
  std::uint64_t nextOrder_ = 0;
  // The placeable annotations by place, rebuilt after the set changed.
  bool indexDirty_ = true;
  std::vector<std::shared_ptr<Annotation>> indexed_;
  wandora::PointIndex index_;
  // Groups of the groupable annotations, by zoom level, for the set of
  // annotations of `generation_`; levels asked for and not yet answered.
  std::optional<int> groupingMaxZoom_;
  std::uint64_t generation_ = 0;
  bool groupableDirty_ = true;
  std::shared_ptr<const std::vector<std::shared_ptr<Annotation>>> groupable_;
  std::shared_ptr<const std::vector<wandora::GroupPoint>> groupablePoints_;
  std::map<int, std::shared_ptr<const Grouping>> groupings_;
  std::set<int> requested_;
  // The views alive: one per annotation or group inside the shown region,
  // found without a scan (maps show thousands of markers).
  std::unordered_map<const Annotation*, std::shared_ptr<AnnotationView>> views_;
  std::unordered_map<const wandora::MarkerGroup*, std::shared_ptr<MarkerGroupView>> groupViews_;
  std::shared_ptr<const Grouping> shownGrouping_;
  std::map<std::string, std::vector<std::shared_ptr<AnnotationView>>> reusePool_;
  std::vector<std::shared_ptr<MarkerGroupView>> groupPool_;
  double logoLift_ = 0.0;
  std::shared_ptr<Annotation> selected_;
  std::shared_ptr<CalloutView> callout_;
  std::vector<std::shared_ptr<Polyline>> overlays_;
  bool showsUser_ = false;
  bool panning_ = false;
  std::shared_ptr<platform::LocationManager> locationManager_;
  std::optional<platform::Location> userLocation_;
  std::optional<platform::Heading> heading_;
  CoordinateSpan userShift_;  // shifted minus delivered, in degrees
};

}  // namespace ui
