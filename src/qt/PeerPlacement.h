#pragma once

#include <QRect>
#include <QSizeF>

#include "ui/Geometry.h"

namespace qt {

// How a view is shown inside its parent's peer. A view's scale and rotation
// act about its transform anchor (its centre unless set) on its drawing and
// on its subviews, so they pass down
// the tree: a child is placed by turning and scaling its offset from the
// parent's centre, and drawn at the accumulated scale and rotation. Peers
// stay upright widgets; a turned view's peer covers its turned outline.
struct PeerPlacement {
  double scale = 1.0;     // accumulated view scale (1: as the frames say)
  double rotation = 0.0;  // accumulated radians, clockwise
  ui::Rect bounds;        // the view's bounds (points): its subviews' coordinates
  QSizeF pixels;          // the size of the view's widget
  bool transformed() const { return scale != 1.0 || rotation != 0.0; }
};

struct PlacedPeer {
  QRect geometry;           // in the parent widget's pixels
  PeerPlacement placement;  // what the view passes to its subviews
  QSizeF content;           // the view's size in pixels before its scale
};

// Places a view with `frame` (in its parent's bounds) and its own scale and
// rotation about `anchor` (in units of its size), below `parent`;
// `pixelsPerPoint` is the window's scale. Views outside any transform keep
// exact whole-pixel frames (frame x scale).
PlacedPeer placePeer(const PeerPlacement& parent, const ui::Rect& frame, const ui::Rect& bounds, double scale,
                     double rotation, double pixelsPerPoint, ui::Point anchor = {0.5, 0.5});

}  // namespace qt
