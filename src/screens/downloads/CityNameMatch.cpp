#include "screens/downloads/CityNameMatch.h"

#include <cstdint>
#include <vector>

namespace wandora {
namespace {

std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    std::size_t j = i + 1;
    for (; extra > 0 && j < text.size(); --extra, ++j)
      c = (c << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
    out.push_back(c);
    i = j;
  }
  return out;
}

// The base letter of a Latin letter with a diacritic (Latin-1 and the
// common pinyin tone marks), lower case; other characters unchanged.
char32_t fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
  struct Range {
    char32_t from, to;
    char32_t base;
  };
  static constexpr Range kRanges[] = {
      {0xC0, 0xC5, U'a'},   {0xE0, 0xE5, U'a'},   {0xC7, 0xC7, U'c'},   {0xE7, 0xE7, U'c'},
      {0xC8, 0xCB, U'e'},   {0xE8, 0xEB, U'e'},   {0xCC, 0xCF, U'i'},   {0xEC, 0xEF, U'i'},
      {0xD1, 0xD1, U'n'},   {0xF1, 0xF1, U'n'},   {0xD2, 0xD6, U'o'},   {0xF2, 0xF6, U'o'},
      {0xD8, 0xD8, U'o'},   {0xF8, 0xF8, U'o'},   {0xD9, 0xDC, U'u'},   {0xF9, 0xFC, U'u'},
      {0xDD, 0xDD, U'y'},   {0xFD, 0xFD, U'y'},   {0xFF, 0xFF, U'y'},   {0x100, 0x105, U'a'},
      {0x112, 0x11B, U'e'}, {0x12A, 0x12F, U'i'}, {0x14C, 0x151, U'o'}, {0x16A, 0x173, U'u'},
      {0x1CD, 0x1CE, U'a'}, {0x1CF, 0x1D0, U'i'}, {0x1D1, 0x1D2, U'o'}, {0x1D3, 0x1DC, U'u'},
  };
  for (const auto& r : kRanges) {
    if (c >= r.from && c <= r.to) return r.base;
  }
  return c;
}

}  // namespace

bool cityNameBeginsWith(const std::string& name, const std::string& text) {
  const auto n = codePoints(name);
  const auto t = codePoints(text);
  if (n.size() < t.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (fold(n[i]) != fold(t[i])) return false;
  }
  return true;
}

}  // namespace wandora
