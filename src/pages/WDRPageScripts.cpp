/*
 * Builds JavaScript source texts for a page to evaluate. Most are calls of a page function with
 * one argument, escaped into a string literal by `WDRFormatter::javaScriptString`. `getCityInfo`
 * escapes with `cityDescriptionFixed` instead and supplies its own double quotes. The weather
 * script defines a function by putting an escaped value into each gap between fixed script pieces.
 */
#include "pages/WDRPageScripts.h"

#include <array>

#include "pages/WDRFormatter.h"

namespace wandora {
namespace {

constexpr const char* kNull = "(null)";

// The weather script, cut at its thirteen insertion points.
constexpr std::array<const char*, 14> kWeatherPieces = {
    "function getWEList(){var li='';li+='<div class=\"today_img\"><img src=\"",
    "\" width=\"150px\"/></div>';li+='<div class=\"today_detail\"><div style=\"width:100%;\"><span "
    "style=\"color:#407201;\">当前&nbsp;&nbsp;",
    "&nbsp;</span>';li+='<br/><span style=\"color:#e77801;\">今天&nbsp;<br/>",
    "<br/>",
    "</span></div><p></p></div><div style=\"clear:both;\"></div>';li+='<div class=\"weath_list\" "
    "><ul><li><img src=\"",
    "\" width=\"80px\"/><br/>",
    "<br/>",
    "</li>';li+='<li><img src=\"",
    "\" width=\"80px\"/><br/>",
    "<br/>",
    "</li>';li+='<li style=\"width:34%;background:none;\"><img src=\"",
    "\" width=\"80px\"/><br/>",
    "<br/>",
    "</li></ul></div>';$id(\"box\").innerHTML ='<div class=\"weath_main\">'+li+'</div>';}",
};

// A weather value inside HTML that sits inside a single-quoted literal.
std::string weatherValue(const std::optional<std::string>& value) {
  // The value is HTML-escaped first because it lands inside markup, and only then escaped as a
  // JavaScript literal.
  std::string literal = WDRFormatter::javaScriptString(WDRFormatter::htmlEscape(value.value_or(kNull)));
  // This drops the first and last characters of the literal that javaScriptString returns, keeping
  // its escaped body so it can sit inside the script's own single-quoted string.
  return literal.substr(1, literal.size() - 2);
}

}  // namespace

std::string WDRPageScripts::call(std::string_view function, const Text& argument) {
  std::string script(function);
  script += '(';
  // An absent argument becomes the string "(null)" in the page, not a JavaScript null.
  script += WDRFormatter::javaScriptString(argument.value_or(kNull));
  script += ')';
  return script;
}

std::string WDRPageScripts::call(std::string_view function) {
  return std::string(function) + "()";
}

std::string WDRPageScripts::getCityInfo(const Text& description) {
  // The quotes are added here because cityDescriptionFixed yields only the escaped body.
  return std::string(kGetCityInfo) + "(\"" + WDRFormatter::cityDescriptionFixed(description) + "\")";
}

std::string WDRPageScripts::weatherScript(const WDRWeatherScriptFields& w) {
  // This order must match the gaps. Value i goes after piece i and before piece i+1, so
  // currentIcon lands in the first img src and 13 values need 14 pieces.
  const std::array<const std::optional<std::string>*, 13> values = {
      &w.currentIcon, &w.nowTemp,  &w.currentTemp, &w.currentInfo, &w.next1Icon, &w.next1Day, &w.next1Temp,
      &w.next2Icon,   &w.next2Day, &w.next2Temp,   &w.next3Icon,   &w.next3Day,  &w.next3Temp};
  std::string script = kWeatherPieces[0];
  for (std::size_t i = 0; i < values.size(); ++i) {
    script += weatherValue(*values[i]);
    script += kWeatherPieces[i + 1];
  }
  return script;
}

std::string WDRPageScripts::noWeatherScript() {
  // A constant script that calls no page function and takes no values.
  return "$id(\"box\").innerHTML='<div class=\"weath_main\">暂无信息!</div>';";
}

}  // namespace wandora
