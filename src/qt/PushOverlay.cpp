/*
 * Paints a push transition: two snapshots slide together, one view-length apart, and their offset
 * grows with the overlay's progress.
 */
#include "qt/PushOverlay.h"

#include <QPainter>

namespace qt {

PushOverlay::PushOverlay(QPixmap oldFace, QPixmap newFace, ui::PushSide side, QWidget* parent)
    : TransitionOverlay(std::move(oldFace), std::move(newFace), parent), side_(side) {}

namespace {

// Where the old face ends up: one view-length away from the side the new
// face comes from.
QPointF leaving(ui::PushSide side, QSizeF size) {
  switch (side) {
    case ui::PushSide::Left:
      return {size.width(), 0};
    case ui::PushSide::Right:
      return {-size.width(), 0};
    case ui::PushSide::Top:
      return {0, size.height()};
    case ui::PushSide::Bottom:
      return {0, -size.height()};
  }
  // Only reached for a value outside the listed sides: no movement.
  return {};
}

}  // namespace

QPointF PushOverlay::oldFaceOffset() const {
  return leaving(side_, size()) * progress();
}

void PushOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const QPointF old = oldFaceOffset();
  // With side Left, width 300 and progress 0.5, the old face sits at x 150 and the new face at x
  // −150. At progress 1 the new face reaches x 0.
  const QPointF incoming = old - leaving(side_, size());
  painter.drawPixmap(QRectF(old, QSizeF(size())), oldFace(), QRectF(oldFace().rect()));
  painter.drawPixmap(QRectF(incoming, QSizeF(size())), newFace(), QRectF(newFace().rect()));
}

}  // namespace qt
