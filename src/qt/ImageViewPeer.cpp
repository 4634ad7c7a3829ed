#include "qt/ImageViewPeer.h"

#include <QPainter>

#include "qt/PeerPainting.h"
#include "ui/ImageView.h"

namespace qt {

void ImageViewPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto* imageView = static_cast<ui::ImageView*>(&view);
  drawPicture(p, imageView->image(), r, imageView->contentMode());
}

}  // namespace qt
