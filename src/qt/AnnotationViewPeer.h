#pragma once

#include "qt/ViewPeer.h"

namespace ui {
class AnnotationView;
}

namespace qt {

// Draws a model annotation view: its picture, or the platform's pin (a
// head on a needle, orange while selected) when it has none; a group
// marker as a round badge with its number.
class AnnotationViewPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;

  // The content of an annotation view in `rect` (pixels), without its
  // background: shared with the map, which draws plain markers itself.
  static void paintAnnotation(QPainter& painter, const ui::AnnotationView& view, const QRectF& rect,
                              double scale);

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
