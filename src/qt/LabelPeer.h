#pragma once

#include "qt/ViewPeer.h"

namespace qt {

// Draws a model label: its displayed lines, centred vertically.
class LabelPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
