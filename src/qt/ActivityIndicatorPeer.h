#pragma once

#include "qt/ViewPeer.h"

namespace qt {

// Draws a model busy indicator: an arc turning with the window's clock
// while it animates (the window repaints running ones on every pass).
class ActivityIndicatorPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;
  bool drawsTheClock() const override;

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
