#pragma once

#include <string>

namespace wandora::bench {

// A getHotspotList answer of `count` hotspots in the shape the guide server
// sends (the same keys, realistic text lengths, some nulls).
std::string makeHotspotListAnswer(int count);

}  // namespace wandora::bench
