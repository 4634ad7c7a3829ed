#pragma once

#include "qt/ViewPeer.h"

namespace qt {

// Draws a model segmented control: one cell per segment, the selected one
// in the tint colour.
class SegmentedControlPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
