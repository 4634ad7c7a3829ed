/*
 * Paints a segmented control as equal-width cells across the rect. The selected cell is filled
 * with the tint colour and the others light grey, and every cell is outlined in the tint. A cell
 * shows its segment's picture when it has one, and otherwise its bold title.
 */
#include "qt/SegmentedControlPeer.h"

#include <QPainter>

#include "qt/PeerPainting.h"
#include "ui/SegmentedControl.h"

namespace qt {

void SegmentedControlPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto* seg = static_cast<ui::SegmentedControl*>(&view);
  const double s = scale();
  const auto n = seg->numberOfSegments();
  for (std::size_t i = 0; i < n; ++i) {
    // Cell i starts at i/n of the width. For width 300 and n = 3, cells start at 0, 100 and 200,
    // each 100 wide. When n is zero the loop does not run at all.
    const QRectF cell(r.left() + r.width() * static_cast<double>(i) / static_cast<double>(n), r.top(),
                      r.width() / static_cast<double>(n), r.height());
    // A selected index outside 0..n-1 matches no cell, so every cell then gets the grey fill.
    const bool on = static_cast<int>(i) == seg->selectedSegmentIndex();
    p.fillRect(cell, on ? toQColor(seg->tintColor()) : QColor(245, 245, 245));
    p.setPen(QPen(toQColor(seg->tintColor()), 1));
    // The half-pixel inset puts the 1-pixel outline inside the cell rather than astride its edge.
    p.drawRect(cell.adjusted(0.5, 0.5, -0.5, -0.5));
    if (!seg->imageAt(i).empty())
      drawPicture(p, seg->imageAt(i), cell.adjusted(4, 4, -4, -4), ui::ContentMode::AspectFit);
    else
      drawLines(p, {seg->titleAt(i)}, ui::Font::boldSystem(13), on ? ui::kWhite : ui::rgb(60, 60, 60), cell,
                ui::TextAlignment::Center, s);
  }
}

}  // namespace qt
