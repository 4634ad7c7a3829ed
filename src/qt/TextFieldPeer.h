#pragma once

#include "qt/ViewPeer.h"

namespace qt {

// Draws a model text field: its border style, its text (or the placeholder,
// or dots for a secure entry) and a caret while it has the focus.
class TextFieldPeer : public ViewPeer {
 public:
  using ViewPeer::ViewPeer;

 protected:
  void paintContent(QPainter& painter, ui::View& view, const QRectF& rect) override;
};

}  // namespace qt
