/*
 * Places the callout bubble above its marker and works out how far the map must move to show it.
 * frame and pointer derive the bubble's rectangle and tip from the marker frame and the offset.
 * scrollNeeded measures them against the map size. shiftedCenter turns the resulting point shift
 * into a new centre in degrees.
 */
#include "geo/CalloutGeometry.h"

#include <algorithm>
#include <cmath>

namespace wandora {

MapScreenRect CalloutGeometry::frame(const Input& input) {
  MapScreenRect rect;
  rect.size.width = input.contentWidth;
  // For example, contentHeight 50 and offset.y -10 give a height of 50 + 8 + 6 + 10 = 74. With the
  // parent's top at 100 the bottom is 96 and origin.y is 22.
  rect.size.height = input.contentHeight + kTopMargin + kShadowBuffer - input.offsetFromParent.y;
  const double parentMidX = input.parentFrame.origin.x + input.parentFrame.size.width / 2;
  rect.origin.x = parentMidX + input.offsetFromParent.x;
  const double bottom = input.parentFrame.origin.y + input.offsetFromParent.y + kShadowBuffer;
  rect.origin.y = bottom - rect.size.height;
  return rect;
}

MapScreenPoint CalloutGeometry::pointer(const Input& input) {
  const double parentMidX = input.parentFrame.origin.x + input.parentFrame.size.width / 2;
  // The tip lies at the parent's centre x and the parent's top moved by offset.y, which is the
  // frame's bottom less the shadow allowance.
  return {parentMidX, input.parentFrame.origin.y + input.offsetFromParent.y};
}

namespace {

// `p` turned by `rotation` radians (clockwise on a screen whose y grows
// downwards) about `centre`.
MapScreenPoint turned(const MapScreenPoint& p, const MapScreenPoint& centre, double rotation) {
  // The standard rotation matrix; because y grows downwards, a positive angle appears clockwise.
  const double c = std::cos(rotation), s = std::sin(rotation);
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

}  // namespace

MapScreenPoint CalloutGeometry::scrollNeeded(const MapScreenRect& bubbleFrame, const MapScreenPoint& pointer,
                                             const MapScreenSize& mapSize, double coveredTop,
                                             double rotation) {
  if (rotation != 0.0) {
    // What the screen shows: the box around the bubble's turned corners.
    const MapScreenPoint centre{mapSize.width / 2, mapSize.height / 2};
    // The bounds start at the infinities, so the first turned corner sets all four of them.
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const MapScreenPoint corner : {MapScreenPoint{bubbleFrame.minX(), bubbleFrame.minY()},
                                        MapScreenPoint{bubbleFrame.maxX(), bubbleFrame.minY()},
                                        MapScreenPoint{bubbleFrame.minX(), bubbleFrame.maxY()},
                                        MapScreenPoint{bubbleFrame.maxX(), bubbleFrame.maxY()}}) {
      const MapScreenPoint p = turned(corner, centre, rotation);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    const MapScreenRect onScreen{{left, top}, {right - left, bottom - top}};
    // The call uses the default rotation of 0, so the recursion goes only one level deep.
    const MapScreenPoint screenShift =
        scrollNeeded(onScreen, turned(pointer, centre, rotation), mapSize, coveredTop);
    // A shift of the content by d in the map's points moves it by d turned on the screen.
    return turned(screenShift, {0, 0}, -rotation);
  }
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
  // The pointer is checked after the side shift and may override it. On a map 320 wide, a pointer
  // at x 20 needs 18 more points to the right.
  const double pointerX = pointer.x + shift.x;
  if (pointerX < kPointerMargin) {
    shift.x += kPointerMargin - pointerX;
  } else if (pointerX > mapSize.width - kPointerMargin) {
    shift.x += (mapSize.width - kPointerMargin) - pointerX;
  }
  // Only the top edge is enforced. For example, coveredTop 64 and origin.y 50 give a limit of 71
  // and a shift.y of 21.
  const double top = coveredTop + kMapTopMargin;
  if (bubbleFrame.origin.y < top) shift.y = top - bubbleFrame.origin.y;
  return shift;
}

Coordinate CalloutGeometry::shiftedCenter(const MapRegion& region, const MapScreenSize& mapSize,
                                          const MapScreenPoint& shift) {
  Coordinate center = region.center;
  // Moving the content right reveals land to the west, so longitude falls; moving it down reveals
  // the north, so latitude rises. A span of 0.32° over 320 points with shift.x 10 lowers longitude
  // by 0.01. An axis of size zero is left unchanged.
  if (mapSize.width > 0) center.longitude -= shift.x * region.span.longitudeDelta / mapSize.width;
  if (mapSize.height > 0) center.latitude += shift.y * region.span.latitudeDelta / mapSize.height;
  return center;
}

}  // namespace wandora
