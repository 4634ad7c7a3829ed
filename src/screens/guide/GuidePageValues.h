#pragma once

#include <string>
#include <vector>

#include "pages/WDRPagePayloads.h"
#include "pages/WDRPageScripts.h"
#include "server/WDRSpecMes.h"
#include "server/WDRWeather.h"

namespace wandora {

// The travel-news order: recommended messages first, each group newest
// first by the text of its update date.
std::vector<WDRSpecMes> orderSpecMes(std::vector<WDRSpecMes> messages);

// A weather icon as a full address: icons come as full addresses, or as
// paths under the web picture base.
std::string weatherIconAddress(const std::string& icon);

// The values the pages are given of a special message and of the weather.
WDRPageSpecMes toPageSpecMes(const WDRSpecMes& message);
WDRWeatherScriptFields toWeatherFields(const WDRWeather& weather);

}  // namespace wandora
