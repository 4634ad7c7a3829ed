#pragma once

#include <cstddef>
#include <string>

namespace ui {

// A byte range of UTF-8 text.
struct TextRange {
  std::size_t location = 0;
  std::size_t length = 0;
};

// A view that takes typed text when it is the window's first responder.
class TextInput {
 public:
  virtual ~TextInput() = default;
  // Replaces the selection (the end of the text) with typed text.
  virtual void insertText(const std::string& text) = 0;
  virtual void deleteBackward() = 0;
  // The return key.
  virtual void returnKey() = 0;
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}
};

// Byte length of the last UTF-8 character of text (0 for empty text).
std::size_t lastCharacterLength(const std::string& text);

}  // namespace ui
