#pragma once

#include <array>

#include "geo/MapGeometry.h"

namespace wandora {

// Geometry of the callout bubble (`CalloutMapAnnotationView`) that stands on
// a selected marker, as plain functions so that both backends and the tests
// compute the same frames. All frames are in the map view's points.
class CalloutGeometry {
 public:
  static constexpr double kTopMargin = 8.0;     // above the content
  static constexpr double kShadowBuffer = 6.0;  // below the pointer, for the shadow
  static constexpr double kPointerMargin = 38.0;
  static constexpr double kMapTopMargin = 7.0;
  static constexpr double kMapSideMargin = 7.0;

  struct Input {
    double contentWidth = 0.0;
    double contentHeight = 0.0;
    MapScreenPoint offsetFromParent;
    MapScreenRect parentFrame;  // the parent marker's frame
  };

  // `contentWidth` wide, `contentHeight` + 8 + 6 - offset.y high. Its left
  // edge is the parent's centre moved by offset.x; its bottom less the
  // 6-point shadow allowance is the parent's top moved by offset.y.
  static MapScreenRect frame(const Input& input);
  // Where the pointer (the bubble's tip) is, in map view points.
  static MapScreenPoint pointer(const Input& input);

  // How far the map must scroll (in points; positive x moves the content to
  // the right, positive y downwards) so that the whole bubble is on the map,
  // 7 points inside its left and right edges (when it is that narrow), the
  // pointer at least 38 points inside them, and the bubble's top at least 7
  // points below the map's visible top edge (`coveredTop` points down when
  // bars lie over the map). Zero when it already fits.
  // With the map turned by `rotation` radians (clockwise, about its centre,
  // as in heading mode) the rules hold on the screen, for the box around the
  // turned bubble and for its turned pointer, and the shift returned is in
  // the map's own unturned points (the content turns with the map).
  static MapScreenPoint scrollNeeded(const MapScreenRect& bubbleFrame, const MapScreenPoint& pointer,
                                     const MapScreenSize& mapSize, double coveredTop = 0.0,
                                     double rotation = 0.0);
  // The map's new centre after scrolling the content by `shift` points,
  // converted with the current span (degrees per point on each axis).
  static Coordinate shiftedCenter(const MapRegion& region, const MapScreenSize& mapSize,
                                  const MapScreenPoint& shift);

  // The appearing animation: scale from 0.001 to 1.1 in 0.075 s, to 0.95 in
  // 0.1 s, to 1.0 in 0.075 s, scaling about the pointer.
  struct AnimationStep {
    double fromScale;
    double toScale;
    double duration;
  };
  static constexpr std::array<AnimationStep, 3> kAppearSteps{
      {{0.001, 1.1, 0.075}, {1.1, 0.95, 0.1}, {0.95, 1.0, 0.075}}};
};

}  // namespace wandora
