#pragma once

#include <map>
#include <optional>
#include <string>

namespace wandora {

// Text formatting for the screens and the local pages: the content markup of
// the guide (telephone, show-on-map and navigate-to references), the escaping
// that makes record text safe in a page argument, and the command URL grammar
// the pages use to ask their screen for work.
class WDRFormatter {
 public:
  using Text = std::optional<std::string>;

  // Names of the page functions the content buttons call.
  static constexpr const char* kCallFunction = "callphone";
  static constexpr const char* kMapFunction = "toMap";
  static constexpr const char* kNavFunction = "toNav";

  // Markup patterns as stored with the content.
  static constexpr const char* kTelPattern = R"(\@\{tel\:(\d{7,16})\})";
  static constexpr const char* kMapPattern = R"(\@\{MAP\:(.+?)\|(\d+)\})";
  static constexpr const char* kNavPattern = R"(\@\{NAV\:(.+?)\|(\d+)\})";

  // Play time "mm:ss" from whole seconds; minutes are not wrapped into hours
  // (3600 gives "60:00").
  static std::string timeformatFromSeconds(int seconds);

  // Text bound for a single-quoted page argument or for JSON inside one: line
  // breaks (real ones and the escaped text "\r\n") removed, double quotes
  // turned into "&quot;" and apostrophes into "&acute;". None and the empty
  // text come back unchanged.
  static Text stringFixed(const Text& text);

  // Parameter values of command URLs: "@33" "@63" "@61" "@38" back to
  // "!" "?" "=" "&", the characters the grammar uses as separators.
  static Text htmlStringFixed(const Text& text);

  // The three markup rules: every match becomes a page button calling
  // `function`. None or empty input gives none (not the input).
  static Text formatCallContent(const Text& text, const std::string& function);
  static Text formatMapContent(const Text& text, const std::string& function);
  static Text formatNavContent(const Text& text, const std::string& function);
  // Telephone, then map, then navigation rule with the standard page functions.
  static Text formatContent(const Text& text);

  // Digits of the first telephone markup in the text.
  static Text getCallNum(const Text& text);

  // Every match of `pattern` replaced by `replacement` ("$1" names a capture).
  // None for none or the empty text; the text unchanged when the pattern is
  // not valid.
  static Text replaceString(const Text& text, const std::string& pattern, const std::string& replacement);

  // Plain text of an HTML fragment for list rows: Word and style blocks
  // removed, markup reduced to its digits or names, tags blanked, a few
  // entities resolved, leading white space removed.
  static Text flattenHTML(const Text& text);

  // The command URL grammar: "...!method?name=value&name=value!ignored".
  // The result holds "method" and the parameters; it is empty when the text
  // has no "!". Values pass through htmlStringFixed and are not
  // percent-decoded.
  static std::map<std::string, std::string> htmlRequestParse(const std::string& url);

  // The city description as the content of a double-quoted script literal:
  // quotes and apostrophes backslash-escaped, line breaks as "\u000d\u000a"
  // and "\u000a"; backslashes, lone carriage returns, U+2028/U+2029 and "</"
  // are escaped too so that no description can end the literal. None gives
  // the empty text.
  static std::string cityDescriptionFixed(const Text& description);

  // A complete JavaScript string literal (with its quotes) holding exactly
  // `text`: backslash, both quotes, CR, LF, U+2028, U+2029 and "</" escaped.
  static std::string javaScriptString(const std::string& text, char quote = '\'');

  // Text for an HTML text node or quoted attribute: & < > " ' escaped.
  static std::string htmlEscape(const std::string& text);
};

}  // namespace wandora
