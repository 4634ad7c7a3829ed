/*
 * Paints the marks a table cell adds under its subviews. It fills the selection when a style
 * applies and draws a light separator at the bottom edge. When no accessory view is set, it also
 * draws a disclosure chevron or a checkmark near the right edge.
 */
#include "qt/TableViewCellPeer.h"

#include <QPainter>

#include "qt/PeerPainting.h"
#include "ui/TableViewCell.h"

namespace qt {

void TableViewCellPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto* cell = static_cast<ui::TableViewCell*>(&view);
  const double s = scale();
  // Selection style None draws no fill; Blue fills blue and any other style fills grey.
  if (cell->selected() && cell->selectionStyle != ui::SelectionStyle::None)
    p.fillRect(
        r, cell->selectionStyle == ui::SelectionStyle::Blue ? QColor(5, 140, 245) : QColor(200, 200, 200));
  p.setPen(QPen(QColor(224, 224, 224), 1));
  // The line is half a pixel above the bottom so the 1-pixel stroke stays inside the rect.
  p.drawLine(QPointF(r.left(), r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
  // With an accessory view set, no built-in mark is drawn, whatever the accessory type.
  if (!cell->accessoryView()) {
    // Both marks are placed relative to a point 16 points in from the right edge, at mid-height.
    const QPointF c(r.right() - 16 * s, r.center().y());
    p.setPen(QPen(QColor(128, 128, 128), 2 * s));
    if (cell->accessoryType() == ui::Accessory::DisclosureIndicator) {
      p.drawLine(c + QPointF(-3 * s, -5 * s), c);
      p.drawLine(c + QPointF(-3 * s, 5 * s), c);
    } else if (cell->accessoryType() == ui::Accessory::Checkmark) {
      p.setPen(QPen(QColor(50, 79, 133), 2 * s));
      p.drawLine(c + QPointF(-8 * s, 0), c + QPointF(-4 * s, 4 * s));
      p.drawLine(c + QPointF(-4 * s, 4 * s), c + QPointF(2 * s, -6 * s));
    }
  }
}

}  // namespace qt
