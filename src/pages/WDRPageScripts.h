#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wandora {

// The thirteen weather texts the weather tab shows, in the order the weather
// script uses them. Absent texts print as "(null)".
struct WDRWeatherScriptFields {
  std::optional<std::string> currentIcon, nowTemp, currentTemp, currentInfo;
  std::optional<std::string> next1Icon, next1Day, next1Temp;
  std::optional<std::string> next2Icon, next2Day, next2Temp;
  std::optional<std::string> next3Icon, next3Day, next3Temp;
};

// Script texts a screen evaluates in its page: the entry points with their
// argument written as a complete, escaped JavaScript string literal, so that
// no payload can end the literal and run as code.
class WDRPageScripts {
 public:
  using Text = std::optional<std::string>;

  // Entry points of the pages.
  static constexpr const char* kGetHotspotInfo = "getHotspotInfo";
  static constexpr const char* kGetNoteInfo = "getNoteInfo";
  static constexpr const char* kChangeContent = "changeContent";
  static constexpr const char* kTestStars = "teststars";
  static constexpr const char* kHiddenCommentArea = "hiddenCommentArea";
  static constexpr const char* kFavorHidden = "favorHidden";
  static constexpr const char* kShareHidden = "shareHidden";
  static constexpr const char* kGetCMList = "getCMList";
  static constexpr const char* kClearCMList = "clearCMList";
  static constexpr const char* kShowMsg = "showMsg";
  static constexpr const char* kReplaceImg = "replaceImg";
  static constexpr const char* kGetCityInfo = "getCityInfo";
  static constexpr const char* kGetWEList = "getWEList";
  static constexpr const char* kGetSMList = "getSMList";
  static constexpr const char* kShowSMInfo = "showSMInfo";

  // The message shown in the page when the server refused a new comment.
  static constexpr const char* kCommentFailed = "点评失败,请稍后再试";

  // "function('argument')"; an absent argument is the text "(null)".
  static std::string call(std::string_view function, const Text& argument);
  // "function()".
  static std::string call(std::string_view function);

  // "getCityInfo("...")" with the city description escaped for the
  // double-quoted literal.
  static std::string getCityInfo(const Text& description);

  // Defines the page function getWEList that fills the weather tab. Each
  // value is escaped for HTML and for the single-quoted literal it sits in.
  static std::string weatherScript(const WDRWeatherScriptFields& weather);
  // Fills the weather tab with the no-data notice.
  static std::string noWeatherScript();
};

}  // namespace wandora
