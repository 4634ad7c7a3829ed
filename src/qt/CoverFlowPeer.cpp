#include "qt/CoverFlowPeer.h"

#include <QPainter>

#include "qt/PeerPainting.h"
#include "ui/CoverFlow.h"

namespace qt {

void CoverFlowPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto* flow = static_cast<ui::CoverFlow*>(&view);
  const auto& images = flow->images();
  const int current = flow->currentIndex();
  for (int offset : {-2, 2, -1, 1, 0}) {  // back to front
    const int i = current + offset;
    if (i < 0 || i >= static_cast<int>(images.size())) continue;
    const double w = r.width() / (offset == 0 ? 2.2 : 3.4);
    const double h = r.height() * (offset == 0 ? 0.9 : 0.7);
    const double cx = r.center().x() + offset * r.width() / 4.5;
    drawPicture(p, images[static_cast<std::size_t>(i)], QRectF(cx - w / 2, r.center().y() - h / 2, w, h),
                ui::ContentMode::AspectFill);
  }
}

}  // namespace qt
