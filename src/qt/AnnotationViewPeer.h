#pragma once

#include "qt/ViewPeer.h"

namespace qt {

// Draws a model annotation view: its picture, or the platform's pin (a
// head on a needle, orange while selected) when it has none.
class AnnotationViewPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
