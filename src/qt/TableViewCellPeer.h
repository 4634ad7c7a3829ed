#pragma once

#include "qt/ViewPeer.h"

namespace qt {

// Draws what a model table cell adds to its subviews: the selection, the
// separator line, the accessory mark and the delete confirmation button.
class TableViewCellPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
