#include "screens/map/WDRAudioGuide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/WDRBundleCache.h"
#include "geo/Distance.h"

namespace wandora {
namespace {

bool hasAudio(const WDRHotspot& hotspot) {
  return hotspot.audioPath && !hotspot.audioPath->empty();
}

// Degrees clockwise from north, from one point to another.
double bearing(const Coordinate& from, const Coordinate& to) {
  constexpr double kRad = std::numbers::pi / 180.0;
  const double lat1 = from.latitude * kRad, lat2 = to.latitude * kRad;
  const double dLon = (to.longitude - from.longitude) * kRad;
  const double y = std::sin(dLon) * std::cos(lat2);
  const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon);
  return std::atan2(y, x) / kRad;
}

// Share of the play radius a zone behind the traveller counts as farther
// than one ahead: enough to settle (nearly) equal distances, too little to
// pass over a much closer sight.
constexpr double kBehindShare = 0.1;

}  // namespace

AudioGuideRadii WDRAudioGuide::radiiForTravelMode(const std::optional<std::string>& travelMode) {
  if (travelMode && *travelMode == WDRBundleCache::kTravelModeWalking) return {100, 30};
  return {500, 100};
}

AudioGuideMotion WDRAudioGuide::motionForTravelMode(const std::optional<std::string>& travelMode) {
  if (travelMode && *travelMode == WDRBundleCache::kTravelModeWalking) return {8, 15};
  return {60, 50};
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
    if (!hasAudio(hotspot)) continue;
    if (distance < radii.preDownload) result.preDownload.push_back(i);
    if (playing || hotspot.hotspotId == lastPlayedHotspotId) continue;
    if (distance < best) {
      best = distance;
      result.play = i;
    }
  }
  return result;
}

AudioGuideStep WDRAudioGuide::update(std::vector<WDRHotspot>& candidates, const platform::Location& fix,
                                     double now, const AudioGuideRadii& radii, const AudioGuideMotion& motion,
                                     bool playing, std::int32_t lastPlayedHotspotId) {
  AudioGuideStep result;
  GuideFix judged;
  const FixUse use = filter_.judge(fix, now, radii.play, radii.preDownload, motion.maxSpeed, judged);
  if (use == FixUse::Ignored) return result;
  const bool trigger = use == FixUse::Trigger;
  const double leaveBeyond = radii.play + motion.leaveMargin;
  const double behindPenalty = judged.course ? kBehindShare * radii.play : 0.0;
  nextInside_.clear();
  double best = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    auto& hotspot = candidates[i];
    const double distance = getDistance(hotspot, judged.world);
    if (!hasAudio(hotspot)) continue;
    if (distance < radii.preDownload) result.preDownload.push_back(i);
    // Only a triggering fix moves the traveller into or out of a zone; the
    // far ones (nearly all) are settled by their distance alone.
    if (!trigger || distance > leaveBeyond) continue;
    const bool inside = distance < radii.play ||
                        std::find(inside_.begin(), inside_.end(), hotspot.hotspotId) != inside_.end();
    if (!inside) continue;
    nextInside_.push_back(hotspot.hotspotId);
    if (playing || hotspot.hotspotId == lastPlayedHotspotId || heard_.count(hotspot.hotspotId)) continue;
    double score = distance;
    if (behindPenalty > 0) {
      // 0 straight ahead, 1 straight behind.
      const double turn = bearing(judged.world, {hotspot.latitude, hotspot.longitude}) - *judged.course;
      score += behindPenalty * (1 - std::cos(turn * std::numbers::pi / 180.0)) / 2;
    }
    if (!result.play || score < best) {
      best = score;
      result.play = i;
    }
  }
  if (trigger) inside_.swap(nextInside_);
  return result;
}

void WDRAudioGuide::newVisit() {
  filter_.forget();
  inside_.clear();
  heard_.clear();
}

}  // namespace wandora
