// The guide's content markup and the escaping of texts for pages.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pages/WDRFormatter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using wandora::WDRFormatter;
  const std::string text(reinterpret_cast<const char*>(data), size);
  WDRFormatter::formatContent(text);
  WDRFormatter::flattenHTML(text);
  WDRFormatter::getCallNum(text);
  WDRFormatter::stringFixed(text);
  WDRFormatter::htmlStringFixed(text);
  WDRFormatter::cityDescriptionFixed(text);
  const auto literal = WDRFormatter::javaScriptString(text);
  // A literal never ends early: no unescaped quote or line break inside.
  for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
    if (literal[i] == '\n' || literal[i] == '\r') __builtin_trap();
    if (literal[i] == '\'' && literal[i - 1] != '\\') __builtin_trap();
  }
  WDRFormatter::htmlEscape(text);
  return 0;
}
