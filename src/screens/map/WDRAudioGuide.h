#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geo/Coordinate.h"
#include "store/records/WDRHotspot.h"

namespace wandora {

// Where the spoken guide starts fetching a commentary and where it plays it,
// in metres.
struct AudioGuideRadii {
  double preDownload = 500;
  double play = 100;
  friend bool operator==(const AudioGuideRadii&, const AudioGuideRadii&) = default;
};

// What the guide does at one position.
struct AudioGuideStep {
  // Indices of candidates whose commentary should be fetched ahead.
  std::vector<std::size_t> preDownload;
  // Index of the candidate whose commentary should start, if any.
  std::optional<std::size_t> play;
};

// The decisions of the automatic spoken guide, free of any screen: which
// commentaries to fetch ahead and which one to start, at a world position.
class WDRAudioGuide {
 public:
  // "步行" (walking): 100 m / 30 m; driving or no choice: 500 m / 100 m.
  static AudioGuideRadii radiiForTravelMode(const std::optional<std::string>& travelMode);

  // Stores each candidate's distance from `world` (its world pair) and
  // decides. A commentary is fetched ahead for every candidate with audio
  // closer than the pre-download radius; when nothing plays, the closest
  // candidate with audio closer than the play radius starts, unless it is the
  // one the guide started last (the next closest then gets its turn).
  static AudioGuideStep step(std::vector<WDRHotspot>& candidates, const Coordinate& world,
                             const AudioGuideRadii& radii, bool playing, std::int32_t lastPlayedHotspotId);
};

}  // namespace wandora
