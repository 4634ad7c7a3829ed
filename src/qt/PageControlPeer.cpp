#include "qt/PageControlPeer.h"

#include <QPainter>

#include "qt/PeerPainting.h"
#include "ui/PageControl.h"

namespace qt {

void PageControlPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto* pages = static_cast<ui::PageControl*>(&view);
  const double s = scale();
  const int n = pages->numberOfPages();
  if (n > 1 || !pages->hidesForSinglePage) {
    const double gap = 16 * s, d = 7 * s;
    double x = r.center().x() - gap * (n - 1) / 2.0;
    for (int i = 0; i < n; ++i, x += gap) {
      p.setBrush(i == pages->currentPage() ? QColor(255, 255, 255) : QColor(255, 255, 255, 90));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(x, r.center().y()), d / 2, d / 2);
    }
  }
}

}  // namespace qt
