#pragma once

#include <string>

#include "ui/View.h"

namespace ui {

class Label : public View {
 public:
  using View::View;
  const char* className() const override { return "Label"; }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  // 1 by default; 0 means as many lines as the text needs.
  int numberOfLines() const { return lines_; }
  void setNumberOfLines(int lines);

  // Resizes to the text (one line, or wrapped at the current width when
  // numberOfLines is not 1).
  void sizeToFit();
  // The lines shown, wrapped by the current font metrics.
  std::vector<std::string> displayedLines() const;
  std::string displayedText() const override { return text_; }

 private:
  std::string text_;
  Font font_ = Font::system(17);
  Color textColor_{0, 0, 0, 1};
  TextAlignment alignment_ = TextAlignment::Left;
  int lines_ = 1;
};

}  // namespace ui
