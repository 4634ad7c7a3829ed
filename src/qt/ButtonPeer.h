#pragma once

#include "qt/ViewPeer.h"

namespace qt {

// Draws a model button: its background picture, the detail-disclosure
// badge, its picture and its title, placed by the button's insets.
class ButtonPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
