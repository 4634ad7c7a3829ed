#include "qt/FlipOverlay.h"

#include <QPainter>
#include <QTransform>

namespace qt {

FlipOverlay::FlipOverlay(QPixmap oldFace, QPixmap newFace, int direction, QWidget* parent)
    : TransitionOverlay(std::move(oldFace), std::move(newFace), parent), direction_(direction) {}

void FlipOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Degrees the face on show is turned from facing the viewer: the old face
  // 0 -> 90, then the new one -90 -> 0.
  const double turned = showsNewFace() ? (progress() - 1.0) * 180.0 : progress() * 180.0;
  QTransform transform;
  transform.translate(width() / 2.0, height() / 2.0);
  transform.rotate(direction_ * turned, Qt::YAxis);
  transform.translate(-width() / 2.0, -height() / 2.0);
  painter.setTransform(transform);
  painter.drawPixmap(rect(), showsNewFace() ? newFace() : oldFace());
}

}  // namespace qt
