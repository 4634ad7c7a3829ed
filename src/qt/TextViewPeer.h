#pragma once

#include "qt/ViewPeer.h"

namespace qt {

// Draws a model text view: its text wrapped to the width, from the top.
class TextViewPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
