/*
 * Setters store the label's text and style and call changed(); sizing and the lines shown both ask
 * FontMetrics::current(), passing a width of 0 for one-line labels instead of the frame width.
 */
#include "ui/Label.h"

#include "ui/FontMetrics.h"

namespace ui {

void Label::setText(std::string text) {
  text_ = std::move(text);
  changed();
}

void Label::setFont(const Font& font) {
  font_ = font;
  changed();
}

void Label::setTextColor(const Color& color) {
  textColor_ = color;
  changed();
}

void Label::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  changed();
}

void Label::setNumberOfLines(int lines) {
  lines_ = lines;
  changed();
}

void Label::sizeToFit() {
  auto size = FontMetrics::current().measure(text_, font_, lines_ == 1 ? 0 : frame().width());
  setFrame(Rect(frame().origin, size));
}

std::vector<std::string> Label::displayedLines() const {
  auto lines = FontMetrics::current().wrap(text_, font_, lines_ == 1 ? 0 : frame().width());
  // A positive limit cuts the wrapped lines, e.g. 5 wrapped lines with numberOfLines 3 keep the
  // first 3; 0 keeps them all.
  if (lines_ > 0 && lines.size() > static_cast<std::size_t>(lines_))
    lines.resize(static_cast<std::size_t>(lines_));
  return lines;
}

}  // namespace ui
