#pragma once

#include "qt/ViewPeer.h"

namespace qt {

// Draws a model progress bar filled to its progress.
class ProgressViewPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
