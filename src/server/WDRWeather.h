#pragma once

#include "store/records/WDRRecord.h"

namespace wandora {

// The weather of a city as the server reports it (in memory only; all text).
struct WDRWeather {
  OptionalText cityName;
  OptionalText currentDay;
  OptionalText currentIcon;
  OptionalText currentInfo;
  OptionalText currentTemp;
  OptionalText next1Day, next1Icon, next1Temp, next1Info;
  OptionalText next2Day, next2Icon, next2Temp, next2Info;
  OptionalText next3Day, next3Icon, next3Temp, next3Info;
  OptionalText nowTemp;
  OptionalText time;        // "updateDate"
  OptionalText dressInfo;   // "cyjy"
  OptionalText travelInfo;  // "jyhd"
};

}  // namespace wandora
