#pragma once

#include "qt/ViewPeer.h"

namespace qt {

// Draws a model cover flow: the current picture in front, up to two
// neighbours on each side, smaller and behind it.
class CoverFlowPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
