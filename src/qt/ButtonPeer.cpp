#include "qt/ButtonPeer.h"

#include <QPainter>
#include <algorithm>

#include "qt/PeerPainting.h"
#include "qt/QtImages.h"
#include "ui/Button.h"

namespace qt {

void ButtonPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto* button = static_cast<ui::Button*>(&view);
  const double s = scale();
  const QRectF content = inset(r, button->contentEdgeInsets(), s);
  drawPicture(p, button->currentBackgroundImage(), r);
  const ui::Image image = button->currentImage();
  const std::string title = button->currentTitle();
  if (button->buttonType() == ui::ButtonType::DetailDisclosure) {
    p.setBrush(QColor(36, 112, 216));
    p.setPen(QPen(Qt::white, 2 * s));
    const double d = std::min(r.width(), r.height()) * 0.8;
    p.drawEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
    p.drawText(r, Qt::AlignCenter, QStringLiteral(">"));
  }
  if (!image.empty()) {
    QPixmap pixmap = QtImages::shared().pixmap(image);
    QSizeF size =
        pixmap.isNull() ? QSizeF(content.height() * 0.6, content.height() * 0.6) : QSizeF(pixmap.size());
    // Pictures are drawn at their point size (pixels / 2) within the content.
    if (!pixmap.isNull()) size = QSizeF(size.width() / 2 * s, size.height() / 2 * s);
    // The image insets shape the area the picture is centred in (a negative
    // top moves it up); the picture keeps its size.
    const QRectF area = inset(content, button->imageEdgeInsets(), s);
    // A picture larger than its area shrinks to fit, keeping its shape.
    if (size.width() > area.width() || size.height() > area.height())
      size = size.scaled(area.size().expandedTo(QSizeF(0, 0)), Qt::KeepAspectRatio);
    QRectF imageRect(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2,
                     size.width(), size.height());
    if (!title.empty() && button->titleEdgeInsets() == ui::EdgeInsets{})
      imageRect.moveLeft(area.left() + 4 * s);  // picture left of the title, as the platform lays it out
    drawPicture(p, image, imageRect);
  }
  if (!title.empty())
    drawLines(p, {title}, button->titleFont(), button->currentTitleColor(),
              inset(content, button->titleEdgeInsets(), s), ui::TextAlignment::Center, s);
}

}  // namespace qt
