#include "qt/PeerPainting.h"

#include <QPainter>
#include <QPixmap>

#include "qt/QtFontMetrics.h"
#include "qt/QtImages.h"
#include "ui/FontMetrics.h"

namespace qt {
namespace {

Qt::Alignment toQt(ui::TextAlignment alignment) {
  switch (alignment) {
    case ui::TextAlignment::Left:
      return Qt::AlignLeft;
    case ui::TextAlignment::Center:
      return Qt::AlignHCenter;
    case ui::TextAlignment::Right:
      return Qt::AlignRight;
  }
  // Only a value outside the listed enumerators gets here; it is drawn left-aligned.
  return Qt::AlignLeft;
}

}  // namespace

void drawLines(QPainter& p, const std::vector<std::string>& lines, const ui::Font& font,
               const ui::Color& color, const QRectF& rect, ui::TextAlignment alignment, double scale) {
  p.setFont(toQFont(font, scale));
  p.setPen(toQColor(color));
  const double lineHeight = ui::FontMetrics::current().lineHeight(font) * scale;
  const double total = lineHeight * static_cast<double>(lines.size());
  double y = rect.top() + (rect.height() - total) / 2;  // vertically centred, as labels are
  for (const auto& line : lines) {
    p.drawText(QRectF(rect.left(), y, rect.width(), lineHeight), toQt(alignment) | Qt::AlignVCenter,
               QString::fromStdString(line));
    y += lineHeight;
  }
}

QRectF inset(const QRectF& r, const ui::EdgeInsets& e, double s) {
  // The insets are points, so each is scaled. A left inset of 10 at scale 2 moves the left edge 20
  // pixels in. The right and bottom edges move inward by negative amounts.
  return r.adjusted(e.left * s, e.top * s, -e.right * s, -e.bottom * s);
}

QColor toQColor(const ui::Color& c) {
  // The model's components are read as fractions from 0 to 1, which is what fromRgbF takes.
  return QColor::fromRgbF(c.red, c.green, c.blue, c.alpha);
}

void drawPlaceholder(QPainter& p, const QRectF& rect) {
  // save/restore keeps the caller's pen and brush unchanged.
  p.save();
  p.fillRect(rect, QColor(216, 216, 216));
  p.setPen(QPen(QColor(160, 160, 160), 1));
  // Half a pixel in, so the 1-pixel border falls on the pixels inside the rect.
  p.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
  p.drawLine(rect.topLeft(), rect.bottomRight());
  p.drawLine(rect.topRight(), rect.bottomLeft());
  p.restore();
}

void drawPicture(QPainter& p, const ui::Image& image, const QRectF& rect, ui::ContentMode mode) {
  if (image.empty() || rect.isEmpty()) return;
  QPixmap pixmap = QtImages::shared().pixmap(image);
  if (pixmap.isNull()) {
    drawPlaceholder(p, rect);
    return;
  }
  QRectF target = rect;
  const QSizeF size = pixmap.size();
  // Other content modes stretch the picture to the whole rect. Take a 200×100 picture in a 100×100
  // rect. Fit gives 100×50, centred 25 pixels down. Fill gives 200×100, starting 50 pixels left of
  // the rect.
  if (mode == ui::ContentMode::AspectFit || mode == ui::ContentMode::AspectFill) {
    QSizeF scaled =
        size.scaled(rect.size(), mode == ui::ContentMode::AspectFit ? Qt::KeepAspectRatio
                                                                    : Qt::KeepAspectRatioByExpanding);
    target = QRectF(rect.center().x() - scaled.width() / 2, rect.center().y() - scaled.height() / 2,
                    scaled.width(), scaled.height());
  }
  // A picture at its own size on whole pixels is a plain copy; only a
  // scaled or overflowing one needs smoothing and a clip.
  const bool exact = target.size() == size && target.topLeft() == target.topLeft().toPoint();
  if (exact) {
    p.drawPixmap(target.topLeft().toPoint(), pixmap);
    return;
  }
  p.save();
  // A clip is set only when the picture spills out of the rect, as with AspectFill.
  if (!rect.contains(target)) p.setClipRect(rect);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(target, pixmap, QRectF(QPointF(0, 0), size));
  p.restore();
}

}  // namespace qt
