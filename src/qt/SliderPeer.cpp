/*
 * Paints a slider as a thin grey track across the middle of the rect. A blue part runs from the
 * left up to the value's fraction of the range, and a round white thumb sits at that same
 * fraction.
 */
#include "qt/SliderPeer.h"

#include <QPainter>
#include <algorithm>

#include "qt/PeerPainting.h"
#include "ui/Slider.h"

namespace qt {

void SliderPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto* slider = static_cast<ui::Slider*>(&view);
  const double s = scale();
  const double span = slider->maximum - slider->minimum;
  // t is the value's fraction of the range: minimum 0, maximum 10 and value 2.5 give 0.25. A zero
  // or inverted range gives 0, and t is not clamped.
  const double t = span > 0 ? (slider->value() - slider->minimum) / span : 0;
  p.fillRect(QRectF(r.left(), r.center().y() - s, r.width(), 2 * s), QColor(180, 180, 180));
  p.fillRect(QRectF(r.left(), r.center().y() - s, r.width() * t, 2 * s), QColor(0, 127, 234));
  p.setBrush(Qt::white);
  p.setPen(QPen(QColor(140, 140, 140), 1));
  // The thumb is at most 22 points across but never taller than the rect.
  const double d = std::min(r.height(), 22 * s);
  // The thumb travels over width minus its diameter, so for t from 0 to 1 it stays inside the
  // rect.
  p.drawEllipse(QRectF(r.left() + (r.width() - d) * t, r.center().y() - d / 2, d, d));
}

}  // namespace qt
