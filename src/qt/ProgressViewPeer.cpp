/*
 * Paints a progress bar: a grey track with a blue part covering the progress share of the width.
 */
#include "qt/ProgressViewPeer.h"

#include <QPainter>

#include "qt/PeerPainting.h"
#include "ui/ProgressView.h"

namespace qt {

void ProgressViewPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto* progress = static_cast<ui::ProgressView*>(&view);
  p.fillRect(r, QColor(200, 200, 200));
  // Progress 0.4 on a 200-pixel rect fills 80 pixels.
  p.fillRect(QRectF(r.left(), r.top(), r.width() * progress->progress(), r.height()), QColor(0, 127, 234));
}

}  // namespace qt
