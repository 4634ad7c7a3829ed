#include "qt/PeerPlacement.h"

#include <cmath>

#include "ui/Transform.h"

namespace qt {
namespace {

int px(double value) {
  return static_cast<int>(std::lround(value));
}

}  // namespace

PlacedPeer placePeer(const PeerPlacement& parent, const ui::Rect& frame, const ui::Rect& bounds, double scale,
                     double rotation, double pixelsPerPoint, ui::Point anchor) {
  PlacedPeer out;
  out.placement.scale = parent.scale * scale;
  out.placement.rotation = parent.rotation + rotation;
  out.placement.bounds = bounds;
  out.content = QSizeF(frame.width() * pixelsPerPoint, frame.height() * pixelsPerPoint);
  if (!parent.transformed() && !out.placement.transformed()) {
    const ui::Point origin = parent.bounds.origin;
    out.geometry =
        QRect(px((frame.x() - origin.x) * pixelsPerPoint), px((frame.y() - origin.y) * pixelsPerPoint),
              px(frame.width() * pixelsPerPoint), px(frame.height() * pixelsPerPoint));
  } else {
    // The view's own transform moves its centre unless it acts about the
    // centre; then that centre's offset from the parent's centre is scaled
    // and turned as the parent is drawn.
    const ui::Point centre =
        ui::transformAbout(frame, anchor, ui::Point{frame.midX(), frame.midY()}, scale, rotation);
    const double k = pixelsPerPoint * parent.scale;
    const double dx = (centre.x - parent.bounds.midX()) * k;
    const double dy = (centre.y - parent.bounds.midY()) * k;
    const double c = std::cos(parent.rotation), s = std::sin(parent.rotation);
    const double cx = parent.pixels.width() / 2 + dx * c - dy * s;
    const double cy = parent.pixels.height() / 2 + dx * s + dy * c;
    // The outline of the scaled view, turned.
    const double w = out.content.width() * out.placement.scale;
    const double h = out.content.height() * out.placement.scale;
    const double rc = std::abs(std::cos(out.placement.rotation)),
                 rs = std::abs(std::sin(out.placement.rotation));
    const double bw = w * rc + h * rs, bh = w * rs + h * rc;
    out.geometry = QRect(px(cx - bw / 2), px(cy - bh / 2), px(bw), px(bh));
  }
  out.placement.pixels = out.geometry.size();
  return out;
}

}  // namespace qt
