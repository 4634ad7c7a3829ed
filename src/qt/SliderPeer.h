#pragma once

#include "qt/ViewPeer.h"

namespace qt {

// Draws a model slider: the track filled up to the value and the thumb.
class SliderPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
