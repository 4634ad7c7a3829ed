#include "store/search/HanReadings.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"

namespace wandora {

namespace {

// What a character is to the search.
enum class Kind {
  kHan,        // a Chinese character with a pinyin reading
  kLatin,      // a letter or digit that folds to ASCII
  kMark,       // a tone mark or combining accent: skipped
  kSeparator,  // a blank, apostrophe, hyphen or middle dot: ends a run of syllables
  kOther,      // anything else (punctuation, symbols, emoji, invalid bytes)
};

struct CharInfo {
  Kind kind = Kind::kOther;
  std::string folded;     // UTF-8
  std::string reading;    // lower-case ASCII: the pinyin, or the letter or digit
  std::string alternate;  // a second pinyin, or empty
};

// Place names whose characters ICU reads otherwise on their own (a reading
// per syllable, blank-separated). Checked by a test table.
struct PlaceName {
  std::string_view word;
  std::string_view syllables;
};
constexpr PlaceName kPlaceNames[] = {
    {"长城", "chang cheng"}, {"长江", "chang jiang"},      {"长沙", "chang sha"},  {"长春", "chang chun"},
    {"长安", "chang an"},    {"长白山", "chang bai shan"}, {"厦门", "xia men"},    {"成都", "cheng du"},
    {"首都", "shou du"},     {"都江堰", "du jiang yan"},   {"重庆", "chong qing"}, {"六安", "lu an"},
    {"六合", "lu he"},       {"蚌埠", "beng bu"},          {"湿地", "shi di"},     {"乐清", "yue qing"},
    {"番禺", "pan yu"},      {"蔚县", "yu xian"},          {"铅山", "yan shan"},   {"单县", "shan xian"},
    {"洪洞", "hong tong"},   {"黄陂", "huang pi"},
};
constexpr std::size_t kLongestPlaceName = 3;  // characters

// Words are cut after this many syllables (a keyword is rarely longer).
constexpr std::size_t kMaxWordSyllables = 16;

bool isAsciiWord(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

bool isLetters(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// The transliterators and the characters read so far. ICU objects are used
// under the lock only.
class ReadingTable {
 public:
  static ReadingTable& instance() {
    static ReadingTable table;
    return table;
  }

  // Entries stay where they are once made (a node-based map), so a
  // reference outlives the lock.
  const CharInfo& info(UChar32 c) {
    std::lock_guard lock(mutex_);
    auto found = known_.find(c);
    if (found != known_.end()) return found->second;
    return known_.emplace(c, read(c)).first->second;
  }

 private:
  ReadingTable() {
    fold_ = create("Traditional-Simplified; Fullwidth-Halfwidth; Any-Lower");
    pinyin_ = create("Han-Latin; Latin-ASCII; Any-Lower");
    names_ = create("Han-Latin/Names; Latin-ASCII; Any-Lower");
  }

  static std::unique_ptr<icu::Transliterator> create(const char* id) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
    if (U_FAILURE(status)) {
      platform::log().error("error the transliterator {} is missing: {}", id, u_errorName(status));
      return nullptr;
    }
    return t;
  }

  static icu::UnicodeString apply(const std::unique_ptr<icu::Transliterator>& t, icu::UnicodeString text) {
    if (t) t->transliterate(text);
    return text;
  }

  CharInfo read(UChar32 c) const {
    CharInfo info;
    const icu::UnicodeString original(c);
    const icu::UnicodeString folded = apply(fold_, original);
    info.folded = utf8(folded);
    // Tone marks (ˉ ˊ ˇ ˋ ˙) and combining accents.
    if (c == 0x02C9 || c == 0x02CA || c == 0x02C7 || c == 0x02CB || c == 0x02D9 ||
        u_charType(c) == U_NON_SPACING_MARK) {
      info.kind = Kind::kMark;
      return info;
    }
    if (u_isUWhiteSpace(c) || c == 0x00B7 || c == 0x30FB || c == 0x2019 || c == 0x2010 || c == 0x2013) {
      info.kind = Kind::kSeparator;
      return info;
    }
    UErrorCode status = U_ZERO_ERROR;
    const bool han = uscript_getScript(c, &status) == USCRIPT_HAN;
    info.reading = utf8(apply(pinyin_, folded));
    if (han) {
      if (!isLetters(info.reading)) {
        info.reading.clear();
        return info;  // a character ICU has no reading for
      }
      info.kind = Kind::kHan;
      std::string name = utf8(apply(names_, folded));
      if (isLetters(name) && name != info.reading) info.alternate = std::move(name);
      return info;
    }
    if (isAsciiWord(info.reading)) {
      info.kind = Kind::kLatin;
    } else {
      info.reading.clear();
    }
    return info;
  }

  std::mutex mutex_;
  std::unordered_map<UChar32, CharInfo> known_;
  std::unique_ptr<icu::Transliterator> fold_, pinyin_, names_;
};

CharInfo asciiInfo(char c) {
  CharInfo info;
  const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  info.folded = std::string(1, lower);
  if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) {
    info.kind = Kind::kLatin;
    info.reading = info.folded;
  } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\'' || c == '-') {
    info.kind = Kind::kSeparator;
  }
  return info;
}

const CharInfo& asciiTable(std::uint8_t c) {
  static const std::vector<CharInfo> table = [] {
    std::vector<CharInfo> all;
    for (int b = 0; b < 0x80; ++b)
      all.push_back(asciiInfo(static_cast<char>(b)));
    return all;
  }();
  return table[c];
}

// Calls visit(info) for each character of text.
template <typename Visit>
void eachCharacter(std::string_view text, Visit&& visit) {
  static const CharInfo kInvalid;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  while (i < length) {
    if (bytes[i] < 0x80) {
      visit(asciiTable(bytes[i++]));
      continue;
    }
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    visit(c < 0 ? kInvalid : ReadingTable::instance().info(c));
  }
}

struct Syllable {
  std::string character;  // the folded Han character; empty for a Latin word
  std::string reading;
  std::string alternate;
};
using Run = std::vector<Syllable>;

// Sets the readings of the place names of the table found in run.
void applyPlaceNames(Run& run) {
  for (std::size_t i = 0; i < run.size();) {
    std::size_t matched = 0;
    for (std::size_t length = std::min(kLongestPlaceName, run.size() - i); length >= 2 && !matched;
         --length) {
      std::string word;
      for (std::size_t k = i; k < i + length; ++k)
        word +=
            run[k].character.empty() ? std::string("\x01") : run[k].character;  // a Latin word breaks a name
      for (const auto& place : kPlaceNames) {
        if (place.word != word) continue;
        std::size_t start = 0;
        for (std::size_t k = i; k < i + length; ++k) {
          std::size_t end = place.syllables.find(' ', start);
          if (end == std::string_view::npos) end = place.syllables.size();
          std::string fixed(place.syllables.substr(start, end - start));
          start = end + 1;
          if (fixed != run[k].reading) {
            run[k].alternate = std::move(run[k].reading);
            run[k].reading = std::move(fixed);
          }
        }
        matched = length;
        break;
      }
    }
    i += matched ? matched : 1;
  }
}

// The runs of readable characters of text; typedLetters counts the Latin
// letters in it. Characters that end a run are reported to other(info).
template <typename Other>
std::vector<Run> runsOf(std::string_view text, std::size_t& typedLetters, Other&& other) {
  std::vector<Run> runs(1);
  bool inLatinWord = false;
  eachCharacter(text, [&](const CharInfo& info) {
    switch (info.kind) {
      case Kind::kHan:
        runs.back().push_back({info.folded, info.reading, info.alternate});
        inLatinWord = false;
        return;
      case Kind::kLatin:
        for (char c : info.reading)
          typedLetters += (c >= 'a' && c <= 'z') ? 1 : 0;
        if (!inLatinWord) runs.back().push_back({});
        runs.back().back().reading += info.reading;
        inLatinWord = true;
        return;
      case Kind::kMark:
        return;
      case Kind::kSeparator:
      case Kind::kOther:
        other(info);
        if (!runs.back().empty()) runs.emplace_back();
        inLatinWord = false;
        return;
    }
  });
  if (runs.back().empty()) runs.pop_back();
  for (auto& run : runs)
    applyPlaceNames(run);
  return runs;
}

std::vector<Run> runsOf(std::string_view text) {
  std::size_t letters = 0;
  return runsOf(text, letters, [](const CharInfo&) {});
}

// The words of one reading of a run: from each syllable on, the pinyin of the
// rest of the run and its initials.
void addWords(const std::vector<const std::string*>& readings, std::vector<std::string>& words) {
  for (std::size_t i = 0; i < readings.size(); ++i) {
    std::string full, initials;
    for (std::size_t k = i; k < readings.size() && k < i + kMaxWordSyllables; ++k) {
      full += *readings[k];
      initials += readings[k]->front();
    }
    for (auto* word : {&full, &initials}) {
      if (std::find(words.begin(), words.end(), *word) == words.end()) words.push_back(std::move(*word));
    }
  }
}

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  for (const auto& run : runsOf(text)) {
    std::vector<const std::string*> first, second;
    bool polyphonic = false;
    for (const auto& syllable : run) {
      first.push_back(&syllable.reading);
      second.push_back(syllable.alternate.empty() ? &syllable.reading : &syllable.alternate);
      polyphonic = polyphonic || !syllable.alternate.empty();
    }
    addWords(first, words);
    if (polyphonic) addWords(second, words);
  }
  return words;
}

}  // namespace

std::string HanReadings::fold(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  eachCharacter(text, [&out](const CharInfo& info) { out += info.folded; });
  return out;
}

std::string HanReadings::indexWords(std::string_view text) {
  std::string out;
  for (const auto& word : wordsOf(text)) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

std::optional<std::string> HanReadings::keywordReading(std::string_view keyword) {
  std::size_t letters = 0;
  bool unreadable = false;
  const auto runs = runsOf(keyword, letters, [&unreadable](const CharInfo& info) {
    if (info.kind == Kind::kOther) unreadable = true;
  });
  if (unreadable || letters < 2) return std::nullopt;
  std::string reading;
  for (const auto& run : runs) {
    for (const auto& syllable : run)
      reading += syllable.reading;
  }
  return reading;
}

bool HanReadings::readsAs(std::string_view text, std::string_view reading) {
  if (reading.empty()) return false;
  const auto words = wordsOf(text);
  return std::any_of(words.begin(), words.end(),
                     [reading](const std::string& word) { return word.starts_with(reading); });
}

std::string HanReadings::pinyin(std::string_view text) {
  std::string out;
  for (const auto& run : runsOf(text)) {
    for (const auto& syllable : run)
      out += syllable.reading;
  }
  return out;
}

std::string HanReadings::initials(std::string_view text) {
  std::string out;
  for (const auto& run : runsOf(text)) {
    for (const auto& syllable : run)
      out += syllable.reading.front();
  }
  return out;
}

}  // namespace wandora
