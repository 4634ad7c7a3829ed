/*
 * Paints what every model view shares and leaves the kind-specific part to paintContent. The
 * opacity and presentation setters store their values and ask for a repaint only on a change.
 * paintEvent applies the opacity, scale and rotation, then fills the plain or rounded shape with
 * the background colour and picture. It clips to rounded corners, calls paintContent, and draws
 * the border last with clipping off.
 */
#include "qt/ViewPeer.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "qt/PeerPainting.h"
#include "qt/QtWindow.h"

namespace qt {

ViewPeer::ViewPeer(std::shared_ptr<ui::View> view, QtWindow& window, QWidget* parent)
    : QWidget(parent), window_(window), view_(view), viewId_(view->id()) {
  // With no system background, Qt fills nothing behind the peer, and only the view's shape is
  // painted.
  setAttribute(Qt::WA_NoSystemBackground);
  setObjectName(QString::fromLatin1(view->className()));
}

double ViewPeer::scale() const {
  return window_.scale();
}

void ViewPeer::setEffectiveOpacity(double opacity) {
  // A change smaller than 1e-6 counts as none and causes no repaint.
  if (std::abs(opacity - opacity_) < 1e-6) return;
  opacity_ = opacity;
  update();
}

void ViewPeer::setPresentation(double scale, double rotation, QSizeF content) {
  // Values are compared exactly; any difference repaints.
  if (scale == scale_ && rotation == rotation_ && content == content_) return;
  scale_ = scale;
  rotation_ = rotation;
  content_ = content;
  update();
}

void ViewPeer::paintEvent(QPaintEvent*) {
  auto v = view();
  // Once the model view is gone, nothing is painted.
  if (!v) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(opacity_);
  const double s = scale();
  QRectF r(0, 0, width(), height());
  // Here r becomes the content size in pixels, centred on the widget's centre. With content 100x40
  // at scale 2, the painter moves to the centre, turns, doubles, then shifts back by (50, 20).
  if (scale_ != 1.0 || rotation_ != 0.0) {
    // The view draws at its own size, scaled and turned about the centre of
    // the widget (which covers the turned outline).
    r = QRectF(QPointF(0, 0), content_);
    p.translate(width() / 2.0, height() / 2.0);
    // The stored rotation is in radians, and QPainter::rotate takes degrees.
    p.rotate(rotation_ * 180 / M_PI);
    p.scale(scale_, scale_);
    p.translate(-r.center());
  }
  QPainterPath shape;
  if (v->cornerRadius() > 0)
    shape.addRoundedRect(r, v->cornerRadius() * s, v->cornerRadius() * s);
  else
    shape.addRect(r);
  if (v->backgroundColor().alpha > 0) p.fillPath(shape, toQColor(v->backgroundColor()));
  if (!v->backgroundImage().empty()) drawPicture(p, v->backgroundImage(), r);
  // Only rounded views are clipped; square ones are bounded by the widget itself.
  if (v->cornerRadius() > 0) p.setClipPath(shape);
  paintContent(p, *v, r);
  if (v->borderWidth() > 0) {
    // Clipping is turned off, and the stroke is inset by half its width so all of it lies inside
    // r.
    p.setClipping(false);
    p.setPen(QPen(toQColor(v->borderColor()), v->borderWidth() * s));
    p.setBrush(Qt::NoBrush);
    const double half = v->borderWidth() * s / 2;
    p.drawRoundedRect(r.adjusted(half, half, -half, -half), v->cornerRadius() * s, v->cornerRadius() * s);
  }
}

// The base peer draws nothing beyond the shared parts.
void ViewPeer::paintContent(QPainter&, ui::View&, const QRectF&) {}

}  // namespace qt
