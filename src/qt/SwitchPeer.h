#pragma once

#include "qt/ViewPeer.h"

namespace qt {

// Draws a model switch: the track coloured by its state and the knob.
class SwitchPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
