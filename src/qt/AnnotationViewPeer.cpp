#include "qt/AnnotationViewPeer.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "qt/PeerPainting.h"
#include "qt/QtFontMetrics.h"
#include "ui/MapView.h"
#include "ui/MarkerGroupView.h"

namespace qt {
namespace {

const QColor kGroupFill{46, 158, 79};

// A group marker: a green disc in a white ring with the number of its members.
void drawGroupBadge(QPainter& p, const std::string& count, const QRectF& r, double s) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double ring = 2.5 * s;
  p.setPen(QPen(Qt::white, ring));
  p.setBrush(kGroupFill);
  p.drawEllipse(r.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
  const double points = count.size() <= 2 ? 15 : count.size() == 3 ? 13 : 11;
  p.setFont(toQFont(ui::Font::boldSystem(points), s));
  p.setPen(Qt::white);
  p.drawText(r, Qt::AlignCenter, QString::fromStdString(count));
  p.restore();
}

// Badges drawn once per number, size and scale: laying out the number's text is
// what a badge costs, and a whole city's groups are redrawn on every frame
// of a pan.
void paintGroup(QPainter& p, const ui::MarkerGroupView& group, const QRectF& r, double s) {
  static std::map<std::tuple<std::string, int, int, double>, QPixmap> badges;
  constexpr std::size_t kMaxBadges = 1024;
  const std::string count = group.displayedText();
  const QSize size(static_cast<int>(std::lround(r.width())), static_cast<int>(std::lround(r.height())));
  if (size.isEmpty()) return;
  const auto key = std::make_tuple(count, size.width(), size.height(), s);
  auto it = badges.find(key);
  if (it == badges.end()) {
    if (badges.size() >= kMaxBadges) badges.clear();
    QPixmap badge(size);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    drawGroupBadge(painter, count, QRectF(QPointF(0, 0), QSizeF(size)), s);
    painter.end();
    it = badges.emplace(key, std::move(badge)).first;
  }
  p.drawPixmap(QPoint(static_cast<int>(std::lround(r.x())), static_cast<int>(std::lround(r.y()))),
               it->second);
}
// The platform's pin: a red head on a needle.
void drawPin(QPainter& p, bool selected, const QRectF& r, double s) {
  p.setPen(QPen(QColor(90, 90, 90), 2 * s));
  p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.4), QPointF(r.center().x(), r.bottom()));
  p.setBrush(selected ? QColor(255, 120, 0) : QColor(220, 30, 30));
  p.setPen(Qt::NoPen);
  const double d = r.width() * 0.5;
  p.drawEllipse(QRectF(r.center().x() - d / 2, r.top() + 2 * s, d, d));
}

// Pins drawn once per size, state, scale and smoothing, then copied: filling
// the head's curve costs many times the copy, and a city's map shows
// hundreds of pins on every frame. A pin off whole pixels is drawn in place,
// where a copy would shift it.
void paintPin(QPainter& p, bool selected, const QRectF& r, double s) {
  if (r.topLeft() != QPointF(r.topLeft().toPoint()) || r.isEmpty()) {
    p.save();
    drawPin(p, selected, r, s);
    p.restore();
    return;
  }
  static std::map<std::tuple<double, double, bool, double, int>, QPixmap> pins;
  constexpr std::size_t kMaxPins = 256;
  const auto hints = static_cast<int>(p.renderHints());
  const auto key = std::make_tuple(r.width(), r.height(), selected, s, hints);
  auto it = pins.find(key);
  if (it == pins.end()) {
    if (pins.size() >= kMaxPins) pins.clear();
    QPixmap pin(static_cast<int>(std::ceil(r.width())), static_cast<int>(std::ceil(r.height())));
    pin.fill(Qt::transparent);
    QPainter painter(&pin);
    painter.setRenderHints(p.renderHints());
    drawPin(painter, selected, QRectF(QPointF(0, 0), r.size()), s);
    painter.end();
    it = pins.emplace(key, std::move(pin)).first;
  }
  p.drawPixmap(r.topLeft().toPoint(), it->second);
}

}  // namespace

void AnnotationViewPeer::paintAnnotation(QPainter& p, const ui::AnnotationView& annotation, const QRectF& r,
                                         double s) {
  if (auto* group = dynamic_cast<const ui::MarkerGroupView*>(&annotation)) {
    paintGroup(p, *group, r, s);
  } else if (!annotation.image().empty()) {
    drawPicture(p, annotation.image(), r, ui::ContentMode::AspectFit);
  } else if (annotation.isPin) {
    // Other views without a picture (a callout bubble) draw only their
    // background and subviews.
    paintPin(p, annotation.selected(), r, s);
  }
}

void AnnotationViewPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  paintAnnotation(p, static_cast<ui::AnnotationView&>(view), r, scale());
}

}  // namespace qt
