#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wandora {

// How the search reads Chinese text, so that travellers find a place by its
// pinyin ("xihu", "Xī Hú"), its initials ("xh"), a mix ("xi湖"), traditional
// characters or full-width letters.
//
// Each character's reading comes from ICU's transliterators: Han-Latin for
// the pinyin (tone marks dropped), its name reading where that differs (the
// second reading of a polyphonic character ICU knows, 长 zhang/chang, 乐
// le/yue), Traditional-Simplified and Fullwidth-Halfwidth for folding. Place
// names ICU reads wrong (长城, 厦门, 湿地, ...) are set right by a small table.
// Readings are looked up once per character and kept, so reading a name costs
// a few table look-ups.
class HanReadings {
 public:
  // Text as the search compares it: traditional characters made simplified,
  // full-width forms made ASCII, letters made lower case.
  static std::string fold(std::string_view text);

  // The words the reading index keeps for text, separated by blanks. Every
  // run of readable characters (Han characters, Latin letters and digits)
  // gives, from each syllable on, the pinyin of the rest of the run and its
  // initials: 西湖 gives "xihu hu xh h". A polyphonic character gives the
  // words of each of its readings.
  static std::string indexWords(std::string_view text);

  // What a keyword is looked up as: lower-case ASCII letters and digits (Han
  // characters in it read as pinyin), a word of indexWords() having to begin
  // with it. None when the keyword cannot be a reading: fewer than two Latin
  // letters typed, or a character other than Han characters, letters,
  // digits, blanks, apostrophes, hyphens and tone marks.
  static std::optional<std::string> keywordReading(std::string_view keyword);

  // Whether a word of indexWords(text) begins with reading.
  static bool readsAs(std::string_view text, std::string_view reading);

  // The pinyin of text, each character by its first reading, without tones or
  // blanks ("长城" gives "changcheng"), and its initials ("cc").
  static std::string pinyin(std::string_view text);
  static std::string initials(std::string_view text);
};

}  // namespace wandora
