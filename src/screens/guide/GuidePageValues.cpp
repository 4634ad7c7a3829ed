#include "screens/guide/GuidePageValues.h"

#include <algorithm>

#include "core/WDRSysConfig.h"

namespace wandora {

std::vector<WDRSpecMes> orderSpecMes(std::vector<WDRSpecMes> messages) {
  std::stable_sort(messages.begin(), messages.end(), [](const WDRSpecMes& a, const WDRSpecMes& b) {
    const bool aFirst = a.recome == 1, bFirst = b.recome == 1;
    if (aFirst != bFirst) return aFirst;
    return a.updateDate > b.updateDate;
  });
  return messages;
}

WDRPageSpecMes toPageSpecMes(const WDRSpecMes& message) {
  WDRPageSpecMes page;
  page.id = message.id;
  page.title = message.title;
  page.content = message.content;
  page.pic = message.pic;
  page.cityId = message.cityId;
  page.cityName = message.cityName;
  page.updateDate = message.updateDate;
  page.intro = message.intro;
  page.recome = message.recome;
  return page;
}

std::string weatherIconAddress(const std::string& icon) {
  if (icon.rfind("http://", 0) == 0 || icon.rfind("https://", 0) == 0) return icon;
  return WDRSysConfig::getWebDimg().value_or("") + icon;
}

WDRWeatherScriptFields toWeatherFields(const WDRWeather& w) {
  auto icon = [](const OptionalText& text) -> std::optional<std::string> {
    if (!text || text->empty()) return text;
    return weatherIconAddress(*text);
  };
  WDRWeatherScriptFields f;
  f.currentIcon = icon(w.currentIcon);
  f.nowTemp = w.nowTemp;
  f.currentTemp = w.currentTemp;
  f.currentInfo = w.currentInfo;
  f.next1Icon = icon(w.next1Icon);
  f.next1Day = w.next1Day;
  f.next1Temp = w.next1Temp;
  f.next2Icon = icon(w.next2Icon);
  f.next2Day = w.next2Day;
  f.next2Temp = w.next2Temp;
  f.next3Icon = icon(w.next3Icon);
  f.next3Day = w.next3Day;
  f.next3Temp = w.next3Temp;
  return f;
}

}  // namespace wandora
