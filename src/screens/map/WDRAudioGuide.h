#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "geo/Coordinate.h"
#include "platform/Location.h"
#include "screens/map/GuideFixFilter.h"
#include "store/records/WDRHotspot.h"

namespace wandora {

// Where the spoken guide starts fetching a commentary and where it plays it,
// in metres.
struct AudioGuideRadii {
  double preDownload = 500;
  double play = 100;
  friend bool operator==(const AudioGuideRadii&, const AudioGuideRadii&) = default;
};

// How the travel mode moves: the speed no traveller of that mode exceeds
// (m/s), and how far beyond the play radius he must be to have left a play
// zone (m).
struct AudioGuideMotion {
  double maxSpeed = 60;
  double leaveMargin = 50;
  friend bool operator==(const AudioGuideMotion&, const AudioGuideMotion&) = default;
};

// What the guide does at one position.
struct AudioGuideStep {
  // Indices of candidates whose commentary should be fetched ahead.
  std::vector<std::size_t> preDownload;
  // Index of the candidate whose commentary should start, if any.
  std::optional<std::size_t> play;
};

// The decisions of the automatic spoken guide, free of any screen: which
// commentaries to fetch ahead and which one to start.
//
// One guide object serves one visit of a city. Beyond the plain rule
// (step()), it judges each fix (GuideFixFilter: accuracy, age, impossible
// jumps), keeps the play zones the traveller is in (entered inside the play
// radius, left only beyond the radius plus the margin, so jitter at the edge
// neither starts nor restarts anything), never starts again a commentary
// heard in full or skipped during the visit, and where zones overlap prefers
// the one ahead of the traveller's course to one behind at (nearly) equal
// distance. With exact fixes and no history it chooses as the plain rule.
class WDRAudioGuide {
 public:
  // "步行" (walking): 100 m / 30 m; driving or no choice: 500 m / 100 m.
  static AudioGuideRadii radiiForTravelMode(const std::optional<std::string>& travelMode);
  // "步行": 8 m/s (a runner, a bicycle) and 15 m; otherwise 60 m/s and 50 m.
  static AudioGuideMotion motionForTravelMode(const std::optional<std::string>& travelMode);

  // The plain rule. Stores each candidate's distance from `world` (its world
  // pair) and decides. A commentary is fetched ahead for every candidate with
  // audio closer than the pre-download radius; when nothing plays, the
  // closest candidate with audio closer than the play radius starts, unless
  // it is the one the guide started last (the next closest then gets its
  // turn).
  static AudioGuideStep step(std::vector<WDRHotspot>& candidates, const Coordinate& world,
                             const AudioGuideRadii& radii, bool playing, std::int32_t lastPlayedHotspotId);

  // The guide at one delivered fix, `now` on the clock of the fixes' time
  // stamps. Stores each candidate's distance from a usable fix.
  AudioGuideStep update(std::vector<WDRHotspot>& candidates, const platform::Location& fix, double now,
                        const AudioGuideRadii& radii, const AudioGuideMotion& motion, bool playing,
                        std::int32_t lastPlayedHotspotId);
  // A commentary was heard in full or skipped: the guide does not start it
  // again during this visit (the user still can).
  void heard(std::int32_t hotspotId) { heard_.insert(hotspotId); }
  bool wasHeard(std::int32_t hotspotId) const { return heard_.count(hotspotId) != 0; }
  // Starts a new visit: no history, nothing heard.
  void newVisit();

 private:
  GuideFixFilter filter_;
  // Play zones the traveller is in (hotspot identifiers).
  std::vector<std::int32_t> inside_;
  std::vector<std::int32_t> nextInside_;
  std::unordered_set<std::int32_t> heard_;
};

}  // namespace wandora
