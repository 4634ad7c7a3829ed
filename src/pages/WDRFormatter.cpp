/*
 * Turns guide text into page markup and back. The three markup rules rewrite "@{tel:...}",
 * "@{MAP:...|n}" and "@{NAV:...|n}" into page buttons through RE2 global replacement, and
 * flattenHTML reduces a fragment to plain text for list rows. The escaping helpers prepare text
 * for page arguments, script literals and HTML. Replacement texts use "$n" for captures and pass
 * through toRe2Rewrite before RE2 sees them. The fixed patterns are compiled once each, on first
 * use, and shared by every call. htmlRequestParse splits a command URL by plain string splitting
 * and restores its values with htmlStringFixed.
 */
#include "pages/WDRFormatter.h"

#include <set>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <re2/re2.h>

#include "platform/Log.h"

namespace wandora {
namespace {

// Matches are found left to right and do not overlap, and the replacement text is never searched
// again, so replacing "aa" by "a" in "aaaa" gives "aa". An empty `from` is ignored.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  std::string out;
  std::size_t pos = 0;
  for (std::size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(text, pos, hit - pos);
    out.append(to);
  }
  // pos moves past each hit and `from` is not empty, so pos is still 0 only when nothing matched;
  // the text then stays as it was and `out` is dropped.
  if (pos == 0) return;
  out.append(text, pos, std::string::npos);
  text = std::move(out);
}

// Always returns at least one piece: "" gives {""} and "a!!b" gives {"a", "", "b"}, so callers may
// read pieces[0] without a check.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t hit; (hit = text.find(separator, start)) != std::string_view::npos; start = hit + 1) {
    pieces.emplace_back(text.substr(start, hit - start));
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

// Replacement texts are written with "$n" for captures; RE2 wants "\n" and a
// doubled backslash for a literal one.
std::string toRe2Rewrite(const std::string& replacement) {
  // A "$" not followed by a digit is copied as is, and only one digit is taken, so "$12" gives
  // capture 1 followed by "2". Example: "a$1\b" becomes "a\1\\b".
  std::string rewrite;
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    char c = replacement[i];
    if (c == '$' && i + 1 < replacement.size() && replacement[i + 1] >= '0' && replacement[i + 1] <= '9') {
      rewrite += '\\';
      rewrite += replacement[++i];
    } else if (c == '\\') {
      rewrite += "\\\\";
    } else {
      rewrite += c;
    }
  }
  return rewrite;
}

// The fixed patterns, compiled once each.
const RE2& telPattern() {
  static const RE2 re(WDRFormatter::kTelPattern);
  return re;
}
const RE2& mapPattern() {
  static const RE2 re(WDRFormatter::kMapPattern);
  return re;
}
const RE2& navPattern() {
  static const RE2 re(WDRFormatter::kNavPattern);
  return re;
}
const RE2& wordBlockPattern() {
  // The repetition is greedy, so one match runs from the first opening tag to the last closing
  // tag, taking any text between two blocks with it.
  static const RE2 re(R"(<w:WordDocument>[\s\S]*<\/w:WordDocument>)");
  return re;
}
const RE2& styleBlockPattern() {
  static const RE2 re(R"(<style>[\s\S]*<\/style>)");
  return re;
}
const RE2& leadingSpacePattern() {
  // Anchored to the start of the text, so only leading white space is removed and trailing white
  // space is kept.
  static const RE2 re(R"(^\s*)");
  return re;
}

// Takes the text by value so the caller's string is unchanged; the count of replacements RE2
// returns is dropped.
std::string globalReplace(std::string text, const RE2& re, const std::string& rewrite) {
  RE2::GlobalReplace(&text, re, rewrite);
  return text;
}

WDRFormatter::Text applyRule(const WDRFormatter::Text& text, const RE2& pattern, const std::string& button) {
  // None and the empty text give none rather than the input, so a chain of rules stays none once
  // any step gives none.
  if (!text || text->empty()) return std::nullopt;
  return globalReplace(*text, pattern, toRe2Rewrite(button));
}

}  // namespace

std::string WDRFormatter::timeformatFromSeconds(int seconds) {
  // Integer division and remainder: 125 gives "02:05", 3600 gives "60:00".
  return fmt::format("{:02d}:{:02d}", seconds / 60, seconds % 60);
}

WDRFormatter::Text WDRFormatter::stringFixed(const Text& text) {
  if (!text || text->empty()) return text;
  std::string s = *text;
  // The four characters backslash, r, backslash, n are removed as well as real line breaks.
  replaceAll(s, "\\r\\n", "");
  replaceAll(s, "\r\n", "");
  replaceAll(s, "\r", "");
  replaceAll(s, "\n", "");
  // Backslash-quote goes before the bare quote, so the pair becomes one "&quot;" with no backslash
  // left: `say \"hi\"` gives `say &quot;hi&quot;`.
  replaceAll(s, "\\\"", "&quot;");
  replaceAll(s, "\"", "&quot;");
  replaceAll(s, "'", "&acute;");
  return s;
}

WDRFormatter::Text WDRFormatter::htmlStringFixed(const Text& text) {
  if (!text || text->empty()) return text;
  std::string s = *text;
  // Only these four codes are restored; an "@" followed by other digits stays as written.
  replaceAll(s, "@33", "!");
  replaceAll(s, "@63", "?");
  replaceAll(s, "@61", "=");
  replaceAll(s, "@38", "&");
  return s;
}

WDRFormatter::Text WDRFormatter::formatCallContent(const Text& text, const std::string& function) {
  // "$1" is the digits kTelPattern captures: "@{tel:01012345678}" becomes a button calling
  // function(&quot;01012345678&quot;) and labelled with the number.
  return applyRule(text, telPattern(),
                   "<button class=phone_bg onclick=" + function + "(&quot;$1&quot;);>$1</button>");
}

WDRFormatter::Text WDRFormatter::formatMapContent(const Text& text, const std::string& function) {
  // $1 is the place name and $2 its number; the lazy name runs up to the first "|" that is
  // followed by digits and "}". Example: "@{MAP:Old Town|42}" gives a button calling function(42)
  // that shows "Old Town".
  return applyRule(text, mapPattern(),
                   "<button class=ditudh onclick=" + function +
                       "($2);>查看<font style=color:#0097f6;>$1</font>位置</button>");
}

WDRFormatter::Text WDRFormatter::formatNavContent(const Text& text, const std::string& function) {
  return applyRule(text, navPattern(),
                   "<button class=ditudh onclick=" + function +
                       "($2);>导航至<font style=color:#0097f6;>$1</font></button>");
}

WDRFormatter::Text WDRFormatter::formatContent(const Text& text) {
  return formatNavContent(formatMapContent(formatCallContent(text, kCallFunction), kMapFunction),
                          kNavFunction);
}

WDRFormatter::Text WDRFormatter::getCallNum(const Text& text) {
  // No empty check is needed here: the empty text has no match and gives none. PartialMatch takes
  // the first match anywhere and stores its single capture.
  if (!text) return std::nullopt;
  std::string digits;
  if (!RE2::PartialMatch(*text, telPattern(), &digits)) return std::nullopt;
  return digits;
}

WDRFormatter::Text WDRFormatter::replaceString(const Text& text, const std::string& pattern,
                                               const std::string& replacement) {
  if (!text || text->empty()) return std::nullopt;
  // Compiled on every call from the caller's pattern; Quiet keeps RE2 from logging the error
  // itself, so the warning below is its only report.
  RE2 re(pattern, RE2::Quiet);
  if (!re.ok()) {
    platform::log().warn("replaceString: invalid pattern {}: {}", pattern, re.error());
    return text;
  }
  return globalReplace(*text, re, toRe2Rewrite(replacement));
}

WDRFormatter::Text WDRFormatter::flattenHTML(const Text& text) {
  if (!text || text->empty()) return text;
  // Word and style blocks go first so their contents are not kept as text; each markup is then
  // reduced to its capture 1, the number for telephone and the name for map and navigation.
  std::string html = globalReplace(*text, wordBlockPattern(), "");
  html = globalReplace(html, styleBlockPattern(), "");
  html = globalReplace(html, telPattern(), "\\1");
  html = globalReplace(html, mapPattern(), "\\1");
  html = globalReplace(html, navPattern(), "\\1");

  // Walk the tags of the text as it stands now; each distinct tag text is
  // blanked everywhere in the working copy (blanking it twice changes
  // nothing, so repeated tags are done once).
  const std::string scanned = html;
  std::set<std::string_view> done;
  for (std::size_t pos = scanned.find('<'); pos != std::string::npos;) {
    std::size_t end = scanned.find('>', pos);
    // The view points into `scanned`, which never changes, so the views kept in `done` stay valid
    // while `html` is edited. Example: "<p>Hi <b>x</b></p>" gives tags "<p", "<b", "</b", "</p"
    // and the text " Hi  x  ".
    std::string_view tag = std::string_view(scanned).substr(pos, end == std::string::npos ? end : end - pos);
    if (end == std::string::npos) break;  // an unclosed tag has no "tag>" to blank
    if (done.insert(tag).second) replaceAll(html, std::string(tag) + ">", " ");
    pos = scanned.find('<', end);
  }

  // Only these three entities are resolved; others such as "&amp;" stay as written.
  replaceAll(html, "&nbsp;", " ");
  replaceAll(html, "&ldquo;", "“");
  replaceAll(html, "&rdquo;", "”");
  return globalReplace(html, leadingSpacePattern(), "");
}

std::map<std::string, std::string> WDRFormatter::htmlRequestParse(const std::string& url) {
  std::map<std::string, std::string> result;
  // The text between the first and second "!" is the request; anything after the second "!" is
  // ignored. Example: "data:text/plain,wandora!toMap?hotspotId=12" gives method "toMap" and
  // hotspotId "12".
  std::vector<std::string> pieces = split(url, '!');
  if (pieces.size() < 2) return result;
  std::vector<std::string> parts = split(pieces[1], '?');
  // split always returns one piece at least, so "method" is set even when it is empty: "x!?a=1"
  // gives method "".
  result["method"] = parts[0];
  if (parts.size() < 2) return result;
  for (const std::string& pair : split(parts[1], '&')) {
    // Only the text between the first and second "=" is kept as the value, which is why pages code
    // "=" as "@61". A name given twice keeps its last value, and a name with no "=" gets "".
    std::vector<std::string> items = split(pair, '=');
    result[items[0]] = items.size() > 1 ? htmlStringFixed(items[1]).value_or("") : std::string();
  }
  return result;
}

std::string WDRFormatter::cityDescriptionFixed(const Text& description) {
  if (!description) return std::string();
  std::string s = *description;
  // Backslashes are doubled first, so the backslashes added by the later steps are not doubled
  // again.
  replaceAll(s, "\\", "\\\\");
  replaceAll(s, "\"", "\\\"");
  replaceAll(s, "'", "\\'");
  replaceAll(s, "\r\n", "\\u000d\\u000a");
  replaceAll(s, "\n", "\\u000a");
  replaceAll(s, "\r", "\\u000d");
  replaceAll(s, "\u2028", "\\u2028");
  replaceAll(s, "\u2029", "\\u2029");
  // "</" becomes "<\/", which a script reads as the same two characters but an HTML parser does
  // not take as the start of a closing tag such as "</script>".
  replaceAll(s, "</", "<\\/");
  return s;
}

std::string WDRFormatter::javaScriptString(const std::string& text, char quote) {
  std::string out;
  out.reserve(text.size() + 2);
  // `quote` only chooses the surrounding quotes; both quote characters are escaped inside either
  // way.
  out += quote;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\'':
        out += "\\'";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '<':
        // Only the "<" of "</" is followed by a backslash here; the "/" is copied on the next
        // pass, giving "<\/".
        out += (i + 1 < text.size() && text[i + 1] == '/') ? "<\\" : "<";
        break;
      default:
        // U+2028 and U+2029 end a line inside script source.
        if (c == '\xE2' && i + 2 < text.size() && text[i + 1] == '\x80' &&
            (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
          out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
          i += 2;
        } else if (static_cast<unsigned char>(c) < 0x20) {
          out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
          out += c;
        }
    }
  }
  out += quote;
  return out;
}

std::string WDRFormatter::htmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // One pass that replaces each character once, so "&lt;" in the input becomes "&amp;lt;" and
  // shows as written.
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace wandora
