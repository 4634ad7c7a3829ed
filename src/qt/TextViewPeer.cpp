/*
 * Paints a text view's text wrapped to its width, line by line from the top inside an 8-point
 * margin, in its font and colour. While the view is first responder, a bar is appended to the text
 * before wrapping.
 */
#include "qt/TextViewPeer.h"

#include <QPainter>

#include "qt/PeerPainting.h"
#include "qt/QtFontMetrics.h"
#include "ui/TextView.h"

namespace qt {

void TextViewPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto* textView = static_cast<ui::TextView*>(&view);
  const double s = scale();
  // Wrapping uses the model frame's width in points less 16 (8 on each side), while drawing below
  // works in pixels scaled by s.
  auto lines = ui::FontMetrics::current().wrap(textView->text() + (textView->isFirstResponder() ? "|" : ""),
                                               textView->font(), view.frame().width() - 16);
  p.setFont(toQFont(textView->font(), s));
  p.setPen(toQColor(textView->textColor()));
  // Each line takes one line height of the font in pixels, and y starts 8 points down.
  const double lh = ui::FontMetrics::current().lineHeight(textView->font()) * s;
  double y = 8 * s;
  for (auto& line : lines) {
    p.drawText(QRectF(8 * s, y, r.width() - 16 * s, lh), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromStdString(line));
    y += lh;
  }
}

}  // namespace qt
