/*
 * Checks the JavaScript texts WDRPageScripts builds for the pages: entry-point calls with a
 * single-quoted argument, the city call with a double-quoted argument, and the generated weather
 * function. Expected texts are compared whole, so any change in quoting or markup fails here.
 */
#include <gtest/gtest.h>

#include <string>

#include "pages/WDRPageScripts.h"

namespace wandora {
namespace {

TEST(WDRPageScriptsTest, EntryPointCallsQuoteTheirArgument) {
  // The argument is wrapped in single quotes with its own apostrophe backslashed. An absent
  // argument becomes the literal '(null)', and no argument gives empty parentheses.
  EXPECT_EQ(WDRPageScripts::call("getNoteInfo", std::string("a'b")), R"(getNoteInfo('a\'b'))");
  EXPECT_EQ(WDRPageScripts::call("getNoteInfo", std::nullopt), "getNoteInfo('(null)')");
  EXPECT_EQ(WDRPageScripts::call("showMsg", std::string(WDRPageScripts::kCommentFailed)),
            "showMsg('点评失败,请稍后再试')");
  EXPECT_EQ(WDRPageScripts::call("clearCMList"), "clearCMList()");
}

TEST(WDRPageScriptsTest, CityInfoUsesTheDoubleQuotedArgument) {
  EXPECT_EQ(WDRPageScripts::getCityInfo(std::string("西湖's \"美\"\n")),
            R"(getCityInfo("西湖\'s \"美\"\u000a"))");
  EXPECT_EQ(WDRPageScripts::getCityInfo(std::nullopt), R"(getCityInfo(""))");
}

TEST(WDRPageScriptsTest, WeatherScriptFillsThirteenFieldsInOrder) {
  // The thirteen values are listed in field order, and each short marker shows exactly where its
  // field lands in the function text.
  WDRWeatherScriptFields w{"i0", "t0", "c0", "info0", "i1", "d1", "t1", "i2", "d2", "t2", "i3", "d3", "t3"};
  const std::string expected =
      "function getWEList(){var li='';li+='<div class=\"today_img\"><img src=\"i0\" width=\"150px\"/></div>';"
      "li+='<div class=\"today_detail\"><div style=\"width:100%;\"><span style=\"color:#407201;\">"
      "当前&nbsp;&nbsp;t0&nbsp;</span>';li+='<br/><span style=\"color:#e77801;\">今天&nbsp;<br/>c0<br/>info0"
      "</span></div><p></p></div><div style=\"clear:both;\"></div>';li+='<div class=\"weath_list\" ><ul><li>"
      "<img src=\"i1\" width=\"80px\"/><br/>d1<br/>t1</li>';li+='<li><img src=\"i2\" "
      "width=\"80px\"/><br/>d2<br/>"
      "t2</li>';li+='<li style=\"width:34%;background:none;\"><img src=\"i3\" width=\"80px\"/><br/>d3<br/>t3"
      "</li></ul></div>';$id(\"box\").innerHTML ='<div class=\"weath_main\">'+li+'</div>';}";
  EXPECT_EQ(WDRPageScripts::weatherScript(w), expected);
}

TEST(WDRPageScriptsTest, WeatherValuesCannotBreakTheScript) {
  // Values are placed in HTML attributes inside single-quoted script strings. Double quotes come
  // out as &quot;, apostrophes as &#39;, and unset fields print "(null)".
  WDRWeatherScriptFields w;
  w.currentIcon = "x\" onerror=\"alert(1)";
  w.nowTemp = "';alert(2);'";
  std::string script = WDRPageScripts::weatherScript(w);
  EXPECT_NE(script.find("src=\"x&quot; onerror=&quot;alert(1)\""), std::string::npos);
  EXPECT_NE(script.find("&#39;;alert(2);&#39;"), std::string::npos);
  EXPECT_NE(script.find("(null)"), std::string::npos);  // absent values
}

}  // namespace
}  // namespace wandora
