#include "geo/CalloutGeometry.h"

namespace wandora {

MapScreenRect CalloutGeometry::frame(const Input& input) {
  MapScreenRect rect;
  rect.size.width = input.contentWidth;
  rect.size.height = input.contentHeight + kTopMargin + kShadowBuffer - input.offsetFromParent.y;
  const double parentMidX = input.parentFrame.origin.x + input.parentFrame.size.width / 2;
  rect.origin.x = parentMidX + input.offsetFromParent.x;
  const double bottom = input.parentFrame.origin.y + input.offsetFromParent.y + kShadowBuffer;
  rect.origin.y = bottom - rect.size.height;
  return rect;
}

MapScreenPoint CalloutGeometry::pointer(const Input& input) {
  const double parentMidX = input.parentFrame.origin.x + input.parentFrame.size.width / 2;
  return {parentMidX, input.parentFrame.origin.y + input.offsetFromParent.y};
}

MapScreenPoint CalloutGeometry::scrollNeeded(const MapScreenRect& bubbleFrame, const MapScreenPoint& pointer,
                                             const MapScreenSize& mapSize, double coveredTop) {
  MapScreenPoint shift;
  // The bubble is centred near its pointer, so keeping only the pointer
  // inside would leave up to half the bubble past the side.
  if (bubbleFrame.size.width <= mapSize.width - 2 * kMapSideMargin) {
    if (bubbleFrame.minX() < kMapSideMargin) {
      shift.x = kMapSideMargin - bubbleFrame.minX();
    } else if (bubbleFrame.maxX() > mapSize.width - kMapSideMargin) {
      shift.x = (mapSize.width - kMapSideMargin) - bubbleFrame.maxX();
    }
  }
  const double pointerX = pointer.x + shift.x;
  if (pointerX < kPointerMargin) {
    shift.x += kPointerMargin - pointerX;
  } else if (pointerX > mapSize.width - kPointerMargin) {
    shift.x += (mapSize.width - kPointerMargin) - pointerX;
  }
  const double top = coveredTop + kMapTopMargin;
  if (bubbleFrame.origin.y < top) shift.y = top - bubbleFrame.origin.y;
  return shift;
}

Coordinate CalloutGeometry::shiftedCenter(const MapRegion& region, const MapScreenSize& mapSize,
                                          const MapScreenPoint& shift) {
  Coordinate center = region.center;
  if (mapSize.width > 0) center.longitude -= shift.x * region.span.longitudeDelta / mapSize.width;
  if (mapSize.height > 0) center.latitude += shift.y * region.span.latitudeDelta / mapSize.height;
  return center;
}

}  // namespace wandora
