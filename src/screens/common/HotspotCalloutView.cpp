#include "screens/common/HotspotCalloutView.h"

#include <algorithm>
#include <cmath>

#include "core/WDRSysConfig.h"
#include "screens/common/ImageBinding.h"
#include "ui/Animation.h"
#include "ui/FontMetrics.h"

namespace wandora {
namespace {

const ui::Rect kPicture{5, 2, 60, 40};
constexpr double kTitleX = 67;
constexpr double kPlaySize = 30;
// The offset of the bubble from its marker: the pointer 20 points above the
// marker's top, 7.5 points left of the bubble's middle.
constexpr double kPointerInset = 15;
constexpr double kPointerHeight = 20;
const ui::Color kBubbleColor{0.12, 0.12, 0.12, 1};

// The bubble's appearance: each scale step starts when the one before ends.
void popStep(std::weak_ptr<ui::View> weak, std::size_t i) {
  auto view = weak.lock();
  const auto& steps = CalloutGeometry::kAppearSteps;
  if (!view || i >= steps.size()) return;
  ui::Animator::current().animate(
      steps[i].duration, [view, i] { view->setScale(CalloutGeometry::kAppearSteps[i].toScale); },
      [weak, i](bool finished) {
        if (finished) popStep(weak, i + 1);
      });
}

MapScreenRect toScreen(const ui::Rect& rect) {
  return {{rect.x(), rect.y()}, {rect.width(), rect.height()}};
}

}  // namespace

std::string HotspotCalloutView::displayName(const std::string& name) {
  static const std::string kBracket = "】";
  const auto at = name.find(kBracket);
  return at == std::string::npos ? name : name.substr(at + kBracket.size());
}

HotspotCalloutView::HotspotCalloutView(std::shared_ptr<HotspotAnnotation> annotation, const Look& look)
    : ui::AnnotationView(annotation, "HotspotCallout") {
  const WDRHotspot empty;
  const WDRHotspot& hotspot = annotation && annotation->hotspot ? *annotation->hotspot : empty;
  const std::string fullName = hotspot.hotspotName.value_or("");
  const std::string name = look.nameAfterBracket ? displayName(fullName) : fullName;

  auto content = std::make_shared<ui::View>(ui::Rect(0, 0, 10, kContentHeight));
  auto picture = std::make_shared<ui::ImageView>(kPicture);
  const ui::Image placeholder = ui::Image::named("img_none.jpg");
  picture->setImage(placeholder);
  const OptionalText& small =
      look.firstPicture ? (hotspot.imgArray.empty() ? OptionalText{} : hotspot.imgArray.front().smaImg)
                        : hotspot.smaImg;
  if (small && !small->empty())
    setImageWithURL(picture, WDRSysConfig::getWebSite().value_or("") + *small, placeholder);
  content->addSubview(picture);
  auto pictureButton = std::make_shared<ui::Button>(kPicture);
  pictureButton->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { open(); });
  content->addSubview(pictureButton);

  const ui::Font font = ui::Font::system(16);
  double titleWidth = 135;
  if (look.width <= 0) titleWidth = ui::FontMetrics::current().textWidth(name, font) * 1.3;
  auto title = std::make_shared<ui::Button>(ui::Rect(kTitleX, 2, titleWidth, 40));
  title->setTitle(name);
  title->setTitleFont(font);
  title->setTitleColor(ui::Color{1, 1, 1, 1});
  // A name shorter than its button starts at the button's left edge: the
  // title is centred in the part of the button as wide as the name.
  if (look.nameLeft)
    title->setTitleEdgeInsets(ui::EdgeInsets{
        0, 0, 0, std::max(0.0, titleWidth - ui::FontMetrics::current().textWidth(name, font))});
  title->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { open(); });
  content->addSubview(title);
  double end = kTitleX + titleWidth;
  if (look.playButton && hotspot.audioPath && !hotspot.audioPath->empty()) {
    const double x = std::min(end, look.playMaxX);
    auto play =
        std::make_shared<ui::Button>(ui::Rect(x, (kContentHeight - kPlaySize) / 2, kPlaySize, kPlaySize));
    play->setImage(ui::Image::named("bof.png"));
    play->setAccessibilityLabel("播放讲解");
    play->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
      auto* hotspotAnnotation = dynamic_cast<HotspotAnnotation*>(this->annotation().get());
      if (onPlay && hotspotAnnotation && hotspotAnnotation->hotspot) onPlay(*hotspotAnnotation->hotspot);
    });
    content->addSubview(play);
    end = std::max(end, x + kPlaySize);
  }
  const double width = look.width > 0 ? look.width : std::min(end + 20, look.maxWidth);
  contentWidth_ = width;
  offset_ = {-(width - kPointerInset) / 2, -kPointerHeight};
  // The body holds the content below the top margin; the pointer is the
  // lower half of a square turned on its corner behind the body, its lowest
  // corner at the tip.
  content->setFrame(ui::Rect(0, CalloutGeometry::kTopMargin, width, kContentHeight));
  content->setBackgroundColor(kBubbleColor);
  content->setCornerRadius(6);
  const double side = kPointerHeight * std::sqrt(2.0);
  auto pointer = std::make_shared<ui::View>(ui::Rect(0, 0, side, side));
  pointer->setBackgroundColor(kBubbleColor);
  pointer->setRotation(M_PI / 4);
  pointer->setUserInteractionEnabled(false);
  addSubview(pointer);
  addSubview(content);
  // Until it is stood on its marker, the bubble stands on its coordinate.
  place(MapScreenRect{}, ui::Point{0, 0});
  pointer->setCenter(ui::Point{tip_.x, tip_.y - kPointerHeight});
  canShowCallout = false;
}

void HotspotCalloutView::place(const MapScreenRect& parent, ui::Point point) {
  CalloutGeometry::Input input;
  input.contentWidth = contentWidth_;
  input.contentHeight = kContentHeight;
  input.offsetFromParent = offset_;
  input.parentFrame = parent;
  const MapScreenRect frame = CalloutGeometry::frame(input);
  const MapScreenPoint pointer = CalloutGeometry::pointer(input);
  setFrame(ui::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height));
  // The map places an annotation view by its centre's offset from the
  // coordinate's point: kept, it moves the bubble with its marker.
  centerOffset = ui::Point{frame.origin.x + frame.size.width / 2 - point.x,
                           frame.origin.y + frame.size.height / 2 - point.y};
  tip_ = ui::Point{pointer.x - frame.origin.x, pointer.y - frame.origin.y};
  // It grows and shrinks about the tip of its pointer.
  transformAnchor = ui::Point{tip_.x / frame.size.width, tip_.y / frame.size.height};
}

void HotspotCalloutView::standOn(const ui::AnnotationView& parent, const ui::MapView& map) {
  const ui::Point point = annotation() ? map.convertCoordinateToPoint(annotation()->coordinate)
                                       : ui::Point{parent.frame().midX(), parent.frame().midY()};
  place(toScreen(parent.frame()), point);
}

ui::Point HotspotCalloutView::scrollMapToShow(ui::MapView& map) {
  const MapScreenRect bubble = toScreen(frame());
  const MapScreenPoint pointer{bubble.origin.x + tip_.x, bubble.origin.y + tip_.y};
  const MapScreenSize size{map.bounds().width(), map.bounds().height()};
  // In heading mode the whole map is turned: the bubble must be on the
  // screen, not only inside the map's own bounds.
  const MapScreenPoint shift =
      CalloutGeometry::scrollNeeded(bubble, pointer, size, map.coveredTop, map.rotation());
  if (shift.x == 0 && shift.y == 0) return {0, 0};
  const auto& region = map.region();
  const MapRegion current{{region.center.latitude, region.center.longitude},
                          {region.span.latitudeDelta, region.span.longitudeDelta}};
  const Coordinate center = CalloutGeometry::shiftedCenter(current, size, shift);
  // The map lays its annotation views out again at the new centre: the
  // bubble keeps its offset from its coordinate and so moves by the shift.
  map.setCenterCoordinate(ui::Coordinate{center.latitude, center.longitude}, true);
  return {shift.x, shift.y};
}

void HotspotCalloutView::popIn() {
  setScale(CalloutGeometry::kAppearSteps[0].fromScale);
  popStep(std::weak_ptr<ui::View>(shared_from_this()), 0);
}

void HotspotCalloutView::addToMap(ui::MapView& map, const std::shared_ptr<HotspotAnnotation>& callout,
                                  const ui::AnnotationView& parent) {
  map.addAnnotation(callout);
  auto* bubble = dynamic_cast<HotspotCalloutView*>(map.viewForAnnotation(*callout));
  if (!bubble) return;
  bubble->standOn(parent, map);
  bubble->popIn();
  bubble->scrollMapToShow(map);
}

void HotspotCalloutView::selectMarker(ui::MapView& map, ui::AnnotationView& marker,
                                      std::shared_ptr<HotspotAnnotation>& callout) {
  auto hotspot = std::dynamic_pointer_cast<HotspotAnnotation>(marker.annotation());
  if (!hotspot || hotspot->callout) return;
  if (callout) map.removeAnnotation(callout);
  callout = std::make_shared<HotspotAnnotation>();
  callout->coordinate = hotspot->coordinate;
  callout->title = hotspot->title;
  callout->hotspot = hotspot->hotspot;
  callout->callout = true;
  callout->groupable = false;  // the bubble stands on its marker, never in a group
  addToMap(map, callout, marker);
}

void HotspotCalloutView::deselectMarker(ui::MapView& map, ui::AnnotationView& marker,
                                        std::shared_ptr<HotspotAnnotation>& callout) {
  auto hotspot = std::dynamic_pointer_cast<HotspotAnnotation>(marker.annotation());
  if (!hotspot || hotspot->callout || !callout || callout->hotspot != hotspot->hotspot) return;
  map.removeAnnotation(callout);
  callout.reset();
}

void HotspotCalloutView::open() {
  auto* hotspotAnnotation = dynamic_cast<HotspotAnnotation*>(annotation().get());
  if (onOpen && hotspotAnnotation && hotspotAnnotation->hotspot) onOpen(*hotspotAnnotation->hotspot);
}

}  // namespace wandora
