#include "screens/common/HotspotCalloutView.h"

#include <algorithm>

#include "core/WDRSysConfig.h"
#include "screens/common/ImageBinding.h"
#include "ui/Animation.h"
#include "ui/FontMetrics.h"

namespace wandora {
namespace {

constexpr double kPointerHeight = 8;
constexpr double kShadowAllowance = 6;
const ui::Rect kPicture{5, 2, 60, 40};
constexpr double kTitleX = 67;
constexpr double kPlaySize = 30;
constexpr double kTopMargin = 7;

// The bubble's appearance: each scale step starts when the one before ends.
struct PopStep {
  double scale, seconds;
};
constexpr PopStep kPopSteps[] = {{1.1, 0.075}, {0.95, 0.1}, {1.0, 0.075}};

void popStep(std::weak_ptr<ui::View> weak, std::size_t i) {
  auto view = weak.lock();
  if (!view || i >= std::size(kPopSteps)) return;
  ui::Animator::current().animate(
      kPopSteps[i].seconds, [view, i] { view->setScale(kPopSteps[i].scale); },
      [weak, i](bool finished) {
        if (finished) popStep(weak, i + 1);
      });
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
  const std::string name = displayName(hotspot.hotspotName.value_or(""));

  auto content = std::make_shared<ui::View>(ui::Rect(0, 0, 10, kContentHeight));
  auto picture = std::make_shared<ui::ImageView>(kPicture);
  const ui::Image placeholder = ui::Image::named("img_none.jpg");
  picture->setImage(placeholder);
  if (hotspot.smaImg && !hotspot.smaImg->empty())
    setImageWithURL(picture, WDRSysConfig::getWebSite().value_or("") + *hotspot.smaImg, placeholder);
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
  content->setFrame(ui::Rect(0, 0, width, kContentHeight));
  setBackgroundColor(ui::Color{0, 0, 0, 0.8});
  addSubview(content);
  // The bubble stands on the marker (about 50 points tall): its pointer at
  // the marker's top.
  const double height = kContentHeight + kPointerHeight + kShadowAllowance;
  setFrame(ui::Rect(0, 0, width, height));
  centerOffset = ui::Point{0, -(50 + height / 2 - kShadowAllowance)};
  // It grows and shrinks about the tip of its pointer, which stays on the
  // marker.
  transformAnchor = ui::Point{0.5, (height - kShadowAllowance) / height};
  canShowCallout = false;
}

void HotspotCalloutView::popIn() {
  setScale(0.001);
  popStep(std::weak_ptr<ui::View>(shared_from_this()), 0);
}

ui::Point HotspotCalloutView::scrollToShow(const ui::MapView& map, ui::Coordinate at) const {
  const ui::Point pointer = map.convertCoordinateToPoint(at);
  const double left = pointer.x + centerOffset.x - frame().width() / 2;
  const double right = left + frame().width();
  const double top = pointer.y + centerOffset.y - frame().height() / 2;
  ui::Point shift{0, 0};
  if (left < 0)
    shift.x = left;
  else if (right > map.bounds().width())
    shift.x = right - map.bounds().width();
  if (top < kTopMargin) shift.y = top - kTopMargin;
  return shift;
}

void HotspotCalloutView::open() {
  auto* hotspotAnnotation = dynamic_cast<HotspotAnnotation*>(annotation().get());
  if (onOpen && hotspotAnnotation && hotspotAnnotation->hotspot) onOpen(*hotspotAnnotation->hotspot);
}

}  // namespace wandora
