#pragma once

#include <QColor>
#include <QRectF>
#include <string>
#include <vector>

#include "ui/Geometry.h"
#include "ui/Style.h"

class QPainter;

namespace qt {

// Drawing helpers the peers share. Rectangles are in pixels; `scale` is the
// window's pixels per point.
QColor toQColor(const ui::Color& color);
// A picture in a rectangle as the content mode places it (clipped to it); a
// grey crossed box stands for a picture that cannot be read.
void drawPicture(QPainter& painter, const ui::Image& image, const QRectF& rect,
                 ui::ContentMode mode = ui::ContentMode::ScaleToFill);
void drawPlaceholder(QPainter& painter, const QRectF& rect);
// Lines of text in one font and colour, the block centred vertically as
// labels centre their text.
void drawLines(QPainter& painter, const std::vector<std::string>& lines, const ui::Font& font,
               const ui::Color& color, const QRectF& rect, ui::TextAlignment alignment, double scale);
// The rectangle less the insets (given in points).
QRectF inset(const QRectF& rect, const ui::EdgeInsets& insets, double scale);

}  // namespace qt
