/*
 * Paints a text field's border, then one line of its text with 6 points of inset on each side. A
 * rounded or bezel style gets a white rounded box and the line style a black outline. The text is
 * the grey placeholder when empty and a star per character for secure entry, with a trailing bar
 * while the field is first responder.
 */
#include "qt/TextFieldPeer.h"

#include <QPainter>

#include "qt/PeerPainting.h"
#include "ui/FontMetrics.h"
#include "ui/TextField.h"

namespace qt {

void TextFieldPeer::paintContent(QPainter& p, ui::View& view, const QRectF& r) {
  auto* field = static_cast<ui::TextField*>(&view);
  const double s = scale();
  if (field->borderStyle() == ui::BorderStyle::RoundedRect ||
      field->borderStyle() == ui::BorderStyle::Bezel) {
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6 * s, 6 * s);
  } else if (field->borderStyle() == ui::BorderStyle::Line) {
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
  }
  const bool empty = field->text().empty();
  std::string text = empty ? field->placeholder() : field->text();
  // Counting decoded characters gives one star per character rather than per UTF-8 byte. For
  // example, "é1" is 3 bytes but gets 2 stars.
  if (!empty && field->secureTextEntry()) text = std::string(ui::decodeUtf8(field->text()).size(), '*');
  // The bar is added after masking, so it is never starred; an empty focused field shows the
  // placeholder followed by the bar.
  if (field->isFirstResponder()) text += "|";
  // Empty text is drawn grey whatever the field's text colour.
  drawLines(p, {text}, field->font(), empty ? ui::rgb(170, 170, 170) : field->textColor(),
            r.adjusted(6 * s, 0, -6 * s, 0), field->textAlignment(), s);
}

}  // namespace qt
