#pragma once

#include "qt/ViewPeer.h"

namespace qt {

// Draws a model image view: its picture in its content mode.
class ImageViewPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
