/*
 * Paints a switch as a pill-shaped track, blue when on and light grey when off. A white knob sits
 * 2 pixels in from the right end when on and from the left end when off.
 */
#include "qt/SwitchPeer.h"

#include <QPainter>

#include "qt/PeerPainting.h"
#include "ui/Switch.h"

namespace qt {

void SwitchPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto* sw = static_cast<ui::Switch*>(&view);
  p.setBrush(sw->isOn() ? QColor(0, 127, 234) : QColor(230, 230, 230));
  p.setPen(QPen(QColor(140, 140, 140), 1));
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 2, r.height() / 2);
  // The knob's diameter leaves a 2-pixel gap above and below it within the track's height.
  const double d = r.height() - 4;
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(sw->isOn() ? r.right() - d - 2 : r.left() + 2, r.top() + 2, d, d));
}

}  // namespace qt
