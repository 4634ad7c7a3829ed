#include "screens/map/WDRAudioGuide.h"

#include "core/WDRBundleCache.h"
#include "geo/Distance.h"

namespace wandora {

AudioGuideRadii WDRAudioGuide::radiiForTravelMode(const std::optional<std::string>& travelMode) {
  if (travelMode && *travelMode == WDRBundleCache::kTravelModeWalking) return {100, 30};
  return {500, 100};
}

AudioGuideStep WDRAudioGuide::step(std::vector<WDRHotspot>& candidates, const Coordinate& world,
                                   const AudioGuideRadii& radii, bool playing,
                                   std::int32_t lastPlayedHotspotId) {
  AudioGuideStep result;
  double best = radii.play;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    auto& hotspot = candidates[i];
    const double distance = getDistance(hotspot, world);
    // A hotspot without commentary has nothing to fetch or play; it must not
    // hide a farther one that has.
    if (!hotspot.audioPath || hotspot.audioPath->empty()) continue;
    if (distance < radii.preDownload) result.preDownload.push_back(i);
    if (playing || hotspot.hotspotId == lastPlayedHotspotId) continue;
    if (distance < best) {
      best = distance;
      result.play = i;
    }
  }
  return result;
}

}  // namespace wandora
