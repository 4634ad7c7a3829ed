#pragma once

#include <vector>

#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "server/WDRSpecMes.h"
#include "server/WDRWeather.h"

namespace wandora {

// The travel-news order: recommended messages first, each group newest
// first by the text of its update date.
std::vector<WDRSpecMes> orderSpecMes(std::vector<WDRSpecMes> messages);

// The values the pages are given of a special message and of the weather.
WDRPageSpecMes toPageSpecMes(const WDRSpecMes& message);
WDRWeatherScriptFields toWeatherFields(const WDRWeather& weather);

}  // namespace wandora
