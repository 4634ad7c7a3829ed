/*
 * Pins down WDRFormatter's text helpers: time formatting, quote and line-break cleanup, decoding
 * of "@NN" codes, the three "@{...}" markup rules that become buttons, regex replacement, HTML
 * flattening, request parsing and JavaScript and HTML escaping. Most helpers take and return Text,
 * an optional string. The cases fix how each helper treats nullopt and empty input, which differ
 * from one helper to another.
 */
#include <gtest/gtest.h>

#include <string>

#include "pages/WDRFormatter.h"

namespace wandora {
namespace {

using Text = WDRFormatter::Text;

TEST(WDRFormatterTest, TimeFormatFromSeconds) {
  const std::pair<int, const char*> cases[] = {{0, "00:00"},  {59, "00:59"},   {61, "01:01"},
                                               {75, "01:15"}, {3600, "60:00"}, {6001, "100:01"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(WDRFormatter::timeformatFromSeconds(seconds), text);
}

TEST(WDRFormatterTest, StringFixedRemovesBreaksAndEntitiesQuotes) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\\r\\nb", "ab"},                        // the escaped text "\r\n"
      {"a\r\nb\rc\nd", "abcd"},                  // real line breaks
      {"say \\\"hi\\\"", "say &quot;hi&quot;"},  // backslash + quote as one unit
      {"\"x\" it's", "&quot;x&quot; it&acute;s"},
      {"\\n alone", "\\n alone"},  // only the four-character "\r\n" is removed
      {"西湖", "西湖"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(WDRFormatter::stringFixed(std::string(in)), out) << in;
  // nullopt stays nullopt, and an empty string stays an empty string.
  EXPECT_EQ(WDRFormatter::stringFixed(std::nullopt), std::nullopt);
  EXPECT_EQ(WDRFormatter::stringFixed(std::string()), std::string());
}

TEST(WDRFormatterTest, HtmlStringFixedDecodesTheFourCodes) {
  // The four codes @33, @63, @61 and @38 become "!", "?", "=" and "&"; "@3" and "@64" are left as
  // text.
  EXPECT_EQ(WDRFormatter::htmlStringFixed(std::string("a@33b@63c@61d@38e")), "a!b?c=d&e");
  EXPECT_EQ(WDRFormatter::htmlStringFixed(std::string("@3@64")), "@3@64");
  EXPECT_EQ(WDRFormatter::htmlStringFixed(std::nullopt), std::nullopt);
  EXPECT_EQ(WDRFormatter::htmlStringFixed(std::string()), std::string());
}

TEST(WDRFormatterTest, MarkupRulesProduceTheButtons) {
  // The number appears twice, in the onclick call wrapped in &quot; entities and as the button
  // label; the second argument names the JavaScript function.
  EXPECT_EQ(WDRFormatter::formatCallContent(std::string("电话@{tel:12345678}。"), "callphone"),
            "电话<button class=phone_bg onclick=callphone(&quot;12345678&quot;);>12345678</button>。");
  // Map and navigation markup hold a name and a numeric id: the id becomes the function's argument
  // and the name is shown inside the font tag.
  EXPECT_EQ(
      WDRFormatter::formatMapContent(std::string("@{MAP:西湖|12}"), "toMap"),
      "<button class=ditudh onclick=toMap(12);>查看<font style=color:#0097f6;>西湖</font>位置</button>");
  EXPECT_EQ(WDRFormatter::formatNavContent(std::string("@{NAV:西湖|12}"), "toNav"),
            "<button class=ditudh onclick=toNav(12);>导航至<font style=color:#0097f6;>西湖</font></button>");
  // The name is the shortest text up to a "|" followed by digits and "}".
  EXPECT_EQ(WDRFormatter::formatMapContent(std::string("@{MAP:a|b|7}"), "f"),
            "<button class=ditudh onclick=f(7);>查看<font style=color:#0097f6;>a|b</font>位置</button>");
  // Empty input gives nothing, not the input.
  EXPECT_EQ(WDRFormatter::formatCallContent(std::string(), "callphone"), std::nullopt);
  // For the markup functions, empty input and nullopt input both give nullopt.
  EXPECT_EQ(WDRFormatter::formatNavContent(std::nullopt, "toNav"), std::nullopt);
  // Text without markup comes back as it is.
  EXPECT_EQ(WDRFormatter::formatMapContent(std::string("@{MAP:西湖|x}"), "toMap"), "@{MAP:西湖|x}");
}

TEST(WDRFormatterTest, OnlySevenToSixteenDigitsMakeATelephoneButton) {
  // Six digits are too few, so the first markup stays text while the eight-digit one becomes a
  // button. Below, 17 digits are refused and 16 are accepted.
  Text out = WDRFormatter::formatCallContent(std::string("@{tel:123456} @{tel:12345678}"), "callphone");
  EXPECT_EQ(
      out, "@{tel:123456} <button class=phone_bg onclick=callphone(&quot;12345678&quot;);>12345678</button>");
  EXPECT_EQ(WDRFormatter::formatCallContent(std::string("@{tel:12345678901234567}"), "c"),
            "@{tel:12345678901234567}");
  EXPECT_NE(WDRFormatter::formatCallContent(std::string("@{tel:1234567890123456}"), "c"),
            "@{tel:1234567890123456}");
}

TEST(WDRFormatterTest, FormatContentAppliesAllThreeRules) {
  // formatContent uses the function names callphone, toMap and toNav and leaves no "@{" behind.
  Text out = WDRFormatter::formatContent(std::string("@{tel:1234567}@{MAP:A|1}@{NAV:B|2}"));
  ASSERT_TRUE(out);
  EXPECT_NE(out->find("callphone(&quot;1234567&quot;)"), std::string::npos);
  EXPECT_NE(out->find("toMap(1)"), std::string::npos);
  EXPECT_NE(out->find("toNav(2)"), std::string::npos);
  EXPECT_EQ(out->find("@{"), std::string::npos);
  EXPECT_EQ(WDRFormatter::formatContent(std::string()), std::nullopt);
}

TEST(WDRFormatterTest, GetCallNumTakesTheFirstTelephoneMarkup) {
  // The three-digit markup is not taken, so only the ten-digit number is returned and the later
  // eight-digit one is never reached.
  EXPECT_EQ(WDRFormatter::getCallNum(std::string("x @{tel:123} @{tel:0571888888} @{tel:99999999}")),
            "0571888888");
  EXPECT_EQ(WDRFormatter::getCallNum(std::string("no markup")), std::nullopt);
  EXPECT_EQ(WDRFormatter::getCallNum(std::nullopt), std::nullopt);
}

TEST(WDRFormatterTest, ReplaceStringWithCaptures) {
  // "$1" inserts the first capture group. In the second case the backslash in the replacement is
  // copied as it stands, so the result keeps both characters of the replacement.
  EXPECT_EQ(WDRFormatter::replaceString(std::string("a1b22"), R"((\d+))", "<$1>"), "a<1>b<22>");
  EXPECT_EQ(WDRFormatter::replaceString(std::string("a\\b"), "b", R"(\$)"), "a\\\\$");
  EXPECT_EQ(WDRFormatter::replaceString(std::string(), "a", "b"), std::nullopt);
  // The lazy ".*?" stops at the first ">", so each tag is removed on its own and the text between
  // tags stays.
  EXPECT_EQ(WDRFormatter::replaceString(std::string("<input type=x>t<input>"), R"(<input.*?\>)", ""), "t");
  // An invalid pattern leaves the text alone.
  EXPECT_EQ(WDRFormatter::replaceString(std::string("abc"), "(", "x"), "abc");
}

TEST(WDRFormatterTest, FlattenHtml) {
  const std::pair<const char*, const char*> cases[] = {
      {"<p>Hello</p><br/>world", "Hello  world"},
      {"  <w:WordDocument>a</w:WordDocument>x<w:WordDocument>b</w:WordDocument>tail", "tail"},
      {"<style>p{}</style>mid<style>q{}</style>text", "text"},
      {"电话@{tel:12345678}, @{MAP:西湖|12} @{NAV:灵隐寺|3}", "电话12345678, 西湖 灵隐寺"},
      {"&nbsp;&ldquo;好&rdquo;", "“好”"},
      {"<b>a</b> <b>b</b>", "a   b "},
      {"a < b", "a < b"},  // an unclosed "<" is no tag
      {"\n\t <i>x</i>", "x "},
  };
  // Each tag becomes one space, and leading whitespace is trimmed while trailing whitespace is
  // kept, as "<b>a</b> <b>b</b>" gives "a   b ". Word and style blocks go from the first opening
  // tag to the last closing one, which removes "x" and "mid". Markup keeps only its number or
  // name.
  for (const auto& [in, out] : cases)
    EXPECT_EQ(WDRFormatter::flattenHTML(std::string(in)), out) << in;
  EXPECT_EQ(WDRFormatter::flattenHTML(std::nullopt), std::nullopt);
  EXPECT_EQ(WDRFormatter::flattenHTML(std::string()), std::string());
}

TEST(WDRFormatterTest, FlattenHtmlOnALongTextStaysLinear) {
  // A long Word block without its end and many distinct tags: the patterns
  // are linear-time and repeated tags are blanked once.
  std::string text = "<w:WordDocument>" + std::string(200000, 'x');
  for (int i = 0; i < 2000; ++i)
    text += "<p>" + std::to_string(i % 10) + "</p>";
  Text out = WDRFormatter::flattenHTML(text);
  ASSERT_TRUE(out);
  // The Word block has no end, so only its tag goes; every tag is blanked.
  EXPECT_EQ(out->find('<'), std::string::npos);
  // The unclosed Word tag becomes a space that the leading trim removes, so the text starts with
  // x. Each "<p>d</p>" becomes space, digit, space, three characters, which gives 200000 + 2000 ×
  // 3.
  EXPECT_EQ(out->substr(0, 3), "xxx");
  EXPECT_EQ(out->size(), 200000u + 2000u * 3u);
}

struct ParseCase {
  const char* url;
  std::map<std::string, std::string> expected;
};

TEST(WDRFormatterTest, HtmlRequestParse) {
  const ParseCase cases[] = {
      {"x!addComment?content=a@61b@38c&level=4",
       {{"method", "addComment"}, {"content", "a=b&c"}, {"level", "4"}}},
      {"x!toMap", {{"method", "toMap"}}},
      {"x!toMap?hotspotId", {{"method", "toMap"}, {"hotspotId", ""}}},
      {"x!toMap?hotspotId=5!ignored?hotspotId=6", {{"method", "toMap"}, {"hotspotId", "5"}}},
      {"x!getMore?ps=2?more=1", {{"method", "getMore"}, {"ps", "2"}}},
      {"x!callPhone?phoneNo=1=2", {{"method", "callPhone"}, {"phoneNo", "1"}}},
      {"x!a?v=%E4%B8%AD", {{"method", "a"}, {"v", "%E4%B8%AD"}}},  // no percent-decoding
      {"x!", {{"method", ""}}},
      {"file:///res/pages/hotspot_info.html", {}},
      {"", {}},
  };
  // Only text after the first "!" counts. The method runs up to "?", and a value ends at the next
  // "=", "!" or "?". A name without "=" gets an empty value. "@NN" codes are decoded but percent
  // escapes are not. A URL with no "!" gives an empty map.
  for (const auto& c : cases)
    EXPECT_EQ(WDRFormatter::htmlRequestParse(c.url), c.expected) << c.url;
}

TEST(WDRFormatterTest, CityDescriptionEscaping) {
  EXPECT_EQ(WDRFormatter::cityDescriptionFixed(std::string("it's \"big\"\r\nnew\nline")),
            R"(it\'s \"big\"\u000d\u000anew\u000aline)");
  EXPECT_EQ(WDRFormatter::cityDescriptionFixed(std::nullopt), "");
  // What the original rules leave open is escaped as well.
  EXPECT_EQ(WDRFormatter::cityDescriptionFixed(std::string("a\\\"); x\r</script>\u2028")),
            R"(a\\\"); x\u000d<\/script>\u2028)");
}

TEST(WDRFormatterTest, JavaScriptStringLiteral) {
  // The default quote is the single quote, and the result includes both surrounding quotes with
  // any quote inside escaped. A control character becomes a \x escape, as with \x01, while
  // non-ASCII text passes through unchanged.
  EXPECT_EQ(WDRFormatter::javaScriptString("');alert(1);//"), R"('\');alert(1);//')");
  EXPECT_EQ(WDRFormatter::javaScriptString("a\\b\"c\r\nd</e>\u2028\u2029", '"'),
            R"("a\\b\"c\r\nd<\/e>\u2028\u2029")");
  EXPECT_EQ(WDRFormatter::javaScriptString(std::string("\x01", 1)), R"('\x01')");
  EXPECT_EQ(WDRFormatter::javaScriptString("中文"), "'中文'");
}

TEST(WDRFormatterTest, HtmlEscape) {
  // All five characters <, >, &, " and ' are replaced, the single quote by &#39;.
  EXPECT_EQ(WDRFormatter::htmlEscape("<img src=x onerror='a'>&\""),
            "&lt;img src=x onerror=&#39;a&#39;&gt;&amp;&quot;");
}

}  // namespace
}  // namespace wandora
