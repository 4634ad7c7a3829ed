#include "qt/AnnotationViewPeer.h"

#include <QPainter>

#include "qt/PeerPainting.h"
#include "ui/MapView.h"

namespace qt {

void AnnotationViewPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto* annotation = static_cast<ui::AnnotationView*>(&view);
  const double s = scale();
  if (!annotation->image().empty()) {
    drawPicture(p, annotation->image(), r, ui::ContentMode::AspectFit);
  } else if (annotation->isPin) {
    // The platform's pin: a red head on a needle. Other views without a
    // picture (a callout bubble) draw only their background and subviews.
    p.setPen(QPen(QColor(90, 90, 90), 2 * s));
    p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.4), QPointF(r.center().x(), r.bottom()));
    p.setBrush(annotation->selected() ? QColor(255, 120, 0) : QColor(220, 30, 30));
    p.setPen(Qt::NoPen);
    const double d = r.width() * 0.5;
    p.drawEllipse(QRectF(r.center().x() - d / 2, r.top() + 2 * s, d, d));
  }
}

}  // namespace qt
