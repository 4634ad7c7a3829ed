#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/common/ScreenArguments.h"
#include "store/records/WDRChannel.h"

namespace wandora {

// A channel list screen: its show type, the children shown and the opened
// channel (`initWithShowType:`, `listSource`, `parentId`, title).
struct ChannelListArguments : ScreenArguments {
  int showType = 0;
  std::vector<WDRChannel> listSource;
  std::int32_t parentId = 0;
  std::string title;
};

// The search results screen with the list the search found, and the
// keyword it was found by (whose further matches the screen adds).
struct SearchResultArguments : ScreenArguments {
  std::vector<WDRChannel> searchList;
  std::string keyword;
};

}  // namespace wandora
