#pragma once

#include "qt/ViewPeer.h"

namespace qt {

// Draws a model page control: a dot per page, the current one bright.
class PageControlPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
