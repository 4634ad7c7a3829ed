#include "qt/ActivityIndicatorPeer.h"

#include <QPainter>

#include "qt/PeerPainting.h"
#include "qt/QtWindow.h"
#include "ui/ActivityIndicator.h"

namespace qt {

bool ActivityIndicatorPeer::drawsTheClock() const {
  auto spinner = std::dynamic_pointer_cast<ui::ActivityIndicator>(view());
  return spinner && spinner->isAnimating();
}

void ActivityIndicatorPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto* spinner = static_cast<ui::ActivityIndicator*>(&view);
  const double s = scale();
  if (spinner->isAnimating()) {
    const QColor colour =
        spinner->style() == ui::ActivityIndicatorStyle::Gray ? QColor(100, 100, 100) : Qt::white;
    p.setPen(QPen(colour, 3 * s, Qt::SolidLine, Qt::RoundCap));
    // The arc turns with the window's clock.
    const int start = static_cast<int>(window_.clockNow() * 360) % 360;
    p.drawArc(r.adjusted(3 * s, 3 * s, -3 * s, -3 * s), -start * 16, 270 * 16);
  }
}

}  // namespace qt
