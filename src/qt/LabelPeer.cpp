#include "qt/LabelPeer.h"

#include <QPainter>

#include "qt/PeerPainting.h"
#include "ui/Label.h"

namespace qt {

void LabelPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto* label = static_cast<ui::Label*>(&view);
  const double s = scale();
  drawLines(p, label->displayedLines(), label->font(), label->textColor(), r, label->textAlignment(), s);
}

}  // namespace qt
