#include "WalkSimulator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <sstream>

#include "geo/Distance.h"
#include "platform/GpxTrack.h"

namespace wandora::testing {
namespace {

constexpr double kMetresPerDegree = 111195.0;  // of latitude
constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kWalkStart = 1000;  // clock seconds of the first fix

Coordinate moved(const Coordinate& from, double east, double north) {
  return {from.latitude + north / kMetresPerDegree,
          from.longitude + east / (kMetresPerDegree * std::cos(from.latitude * kRad))};
}

double bearing(const Coordinate& from, const Coordinate& to) {
  const double lat1 = from.latitude * kRad, lat2 = to.latitude * kRad;
  const double dLon = (to.longitude - from.longitude) * kRad;
  const double degrees =
      std::atan2(std::sin(dLon) * std::cos(lat2),
                 std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon)) /
      kRad;
  return degrees < 0 ? degrees + 360 : degrees;
}

// Courses and speeds of one-second steps.
void fillMotion(CleanWalk& walk) {
  const auto& p = walk.positions;
  walk.courses.assign(p.size(), -1);
  walk.speeds.assign(p.size(), 0);
  for (std::size_t i = 1; i < p.size(); ++i) {
    walk.speeds[i] = distanceBetween(p[i - 1], p[i]);
    walk.courses[i] = walk.speeds[i] > 0.01 ? bearing(p[i - 1], p[i]) : walk.courses[i - 1];
  }
  if (p.size() > 1) {
    walk.courses[0] = walk.courses[1];
    walk.speeds[0] = walk.speeds[1];
  }
}

WDRHotspot sightAt(std::int32_t id, const std::string& name, const Coordinate& at) {
  WDRHotspot h;
  h.hotspotId = id;
  h.hotspotName = name;
  h.latitude = at.latitude;
  h.longitude = at.longitude;
  h.audioPath = "/audio/hotspot_" + std::to_string(id) + ".mp3";
  return h;
}

}  // namespace

std::optional<CleanWalk> westLakeWalk(const std::string& gpxPath, const std::string& demoDir) {
  const auto track = platform::readGpxTrackFile(gpxPath);
  std::ifstream csv(demoDir + "/hotspots.csv");
  std::ifstream audio(demoDir + "/audio.tsv");
  if (!track || track->size() < 2 || !csv || !audio) return std::nullopt;
  // Which hotspots have a commentary: "hotspot_<id>.mp3<TAB>text".
  std::set<std::int32_t> spoken;
  for (std::string line; std::getline(audio, line);)
    if (line.rfind("hotspot_", 0) == 0) spoken.insert(std::atoi(line.c_str() + 8));
  CleanWalk walk;
  walk.name = "West Lake (demo track)";
  // One position a second, between the recorded points.
  const auto& points = *track;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double gap = points[i].timestamp - points[i - 1].timestamp;
    const int steps = gap > 0 ? static_cast<int>(std::lround(gap)) : 1;
    for (int s = 0; s < steps; ++s) {
      const double f = static_cast<double>(s) / steps;
      walk.positions.push_back(
          {points[i - 1].latitude + f * (points[i].latitude - points[i - 1].latitude),
           points[i - 1].longitude + f * (points[i].longitude - points[i - 1].longitude)});
    }
  }
  walk.positions.push_back({points.back().latitude, points.back().longitude});
  fillMotion(walk);
  // id,cityId,typeId,group,name,latitude,longitude,...
  std::string line;
  std::getline(csv, line);
  while (std::getline(csv, line)) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; fields.size() < 7 && std::getline(in, field, ',');)
      fields.push_back(field);
    if (fields.size() < 7 || !spoken.count(std::stoi(fields[0]))) continue;
    walk.sights.push_back(
        sightAt(std::stoi(fields[0]), fields[4], {std::stod(fields[5]), std::stod(fields[6])}));
  }
  return walk;
}

CleanWalk oldTownWalk() {
  CleanWalk walk;
  walk.name = "old town (40 sights)";
  walk.travelMode = "步行";
  std::mt19937_64 rng(20260501);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  // The sights' places along the walk (metres from its start) and to its side.
  std::vector<std::pair<double, double>> placed;
  double along = 40;
  for (int i = 0; i < 40; ++i) {
    placed.emplace_back(along, uniform(-8, 8));
    along += uniform(25, 60);
  }
  const double length = placed.back().first + 40;
  // Lanes like a staircase: east, then north or south, then east again, so
  // the walk never comes back near where it was.
  constexpr double kSpeed = 1.3;
  Coordinate at{30.2420, 120.1650};
  bool eastward = true;
  double legLeft = uniform(60, 150);
  double heading = 90;
  double walked = 0;
  std::vector<double> walkedAt;
  while (walked <= length) {
    walk.positions.push_back(at);
    walkedAt.push_back(walked);
    if (legLeft <= 0) {
      eastward = !eastward;
      heading = eastward ? 90 : (uniform(0, 1) < 0.5 ? 0 : 180);
      legLeft = uniform(60, 150);
    }
    at = moved(at, kSpeed * std::sin(heading * kRad), kSpeed * std::cos(heading * kRad));
    legLeft -= kSpeed;
    walked += kSpeed;
  }
  fillMotion(walk);
  // Each sight beside the position it is placed at, to the walk's side.
  std::int32_t id = 1;
  for (const auto& [metres, side] : placed) {
    const auto i = static_cast<std::size_t>(std::lower_bound(walkedAt.begin(), walkedAt.end(), metres) -
                                            walkedAt.begin());
    const auto& p = walk.positions[std::min(i, walk.positions.size() - 1)];
    const double course = walk.courses[std::min(i, walk.courses.size() - 1)] * kRad;
    walk.sights.push_back(sightAt(id, "古街景点" + std::to_string(id),
                                  moved(p, side * std::cos(course), -side * std::sin(course))));
    ++id;
  }
  // The rest of the quarter: a grid every 80 m, away from the walk.
  double south = 90, north = -90, west = 180, east = -180;
  for (const auto& p : walk.positions) {
    south = std::min(south, p.latitude);
    north = std::max(north, p.latitude);
    west = std::min(west, p.longitude);
    east = std::max(east, p.longitude);
  }
  const Coordinate corner = moved({south, west}, -400, -400);
  const Coordinate far = moved({north, east}, 400, 400);
  for (Coordinate row = corner; row.latitude < far.latitude; row = moved(row, 0, 80)) {
    for (Coordinate c = row; c.longitude < far.longitude; c = moved(c, 80, 0)) {
      const bool nearWalk = std::any_of(walk.positions.begin(), walk.positions.end(),
                                        [&](const Coordinate& p) { return distanceBetween(p, c) < 60; });
      if (!nearWalk) walk.sights.push_back(sightAt(1000 + id++, "街区景点", c));
    }
  }
  return walk;
}

std::vector<ReplayedFix> noisyReplay(const CleanWalk& walk, const FixNoise& noise, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::normal_distribution<double> gauss(0, 1);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  std::vector<ReplayedFix> fixes;
  fixes.reserve(walk.positions.size());
  for (std::size_t i = 0; i < walk.positions.size(); ++i) {
    ReplayedFix replayed;
    auto& fix = replayed.fix;
    const double ordinaryAccuracy = noise.sigma > 0 ? 1.5 * noise.sigma * uniform(0.8, 1.2) : 5.0;
    Coordinate at = walk.positions[i];
    if (noise.outlierShare > 0 && uniform(0, 1) < noise.outlierShare) {
      const double off = uniform(200, 1500);
      const double direction = uniform(0, 2 * std::numbers::pi);
      at = moved(at, off * std::sin(direction), off * std::cos(direction));
      const bool lying = uniform(0, 1) < noise.lyingShare;
      replayed.kind = lying ? ReplayedFix::LyingOutlier : ReplayedFix::HonestOutlier;
      fix.horizontalAccuracy = lying ? ordinaryAccuracy : off * uniform(1.0, 1.5);
    } else {
      if (noise.sigma > 0) at = moved(at, noise.sigma * gauss(rng), noise.sigma * gauss(rng));
      fix.horizontalAccuracy = ordinaryAccuracy;
    }
    fix.latitude = at.latitude;
    fix.longitude = at.longitude;
    fix.timestamp = kWalkStart + static_cast<double>(i);
    fix.course = walk.courses[i];
    fix.speed = walk.speeds[i];
    fixes.push_back(replayed);
  }
  return fixes;
}

namespace {

// The first position index inside each sight's play zone.
std::map<std::int32_t, std::size_t> zoneEntries(const CleanWalk& walk) {
  const double radius = WDRAudioGuide::radiiForTravelMode(walk.travelMode).play;
  std::map<std::int32_t, std::size_t> entries;
  for (const auto& sight : walk.sights) {
    for (std::size_t i = 0; i < walk.positions.size(); ++i) {
      if (distanceBetween(walk.positions[i], {sight.latitude, sight.longitude}) < radius) {
        entries[sight.hotspotId] = i;
        break;
      }
    }
  }
  return entries;
}

}  // namespace

std::vector<std::int32_t> intendedSights(const CleanWalk& walk) {
  const auto entries = zoneEntries(walk);
  std::vector<std::pair<std::size_t, std::int32_t>> order;
  for (const auto& [id, index] : entries)
    order.emplace_back(index, id);
  std::sort(order.begin(), order.end());
  std::vector<std::int32_t> ids;
  for (const auto& [index, id] : order)
    ids.push_back(id);
  return ids;
}

ReplayOutcome replayGuide(const CleanWalk& walk, const std::vector<ReplayedFix>& fixes, GuideRule rule,
                          double commentarySeconds) {
  const AudioGuideRadii radii = WDRAudioGuide::radiiForTravelMode(walk.travelMode);
  const AudioGuideMotion motion = WDRAudioGuide::motionForTravelMode(walk.travelMode);
  const auto entries = zoneEntries(walk);
  ReplayOutcome outcome;
  outcome.intended = static_cast<int>(entries.size());
  std::vector<WDRHotspot> candidates = walk.sights;
  WDRAudioGuide guide;
  std::int32_t last = 0, playingId = 0;
  double playingUntil = 0;
  std::set<std::int32_t> startedBefore;
  for (std::size_t i = 0; i < fixes.size(); ++i) {
    const auto& fix = fixes[i].fix;
    const double now = fix.timestamp;
    if (playingId != 0 && now >= playingUntil) {
      guide.heard(playingId);
      playingId = 0;
    }
    const bool playing = playingId != 0;
    const AudioGuideStep step = rule == GuideRule::Plain
                                    ? WDRAudioGuide::step(candidates, coordinateOf(fix), radii, playing, last)
                                    : guide.update(candidates, fix, now, radii, motion, playing, last);
    if (!step.play) continue;
    const std::int32_t id = candidates[*step.play].hotspotId;
    last = playingId = id;
    playingUntil = now + commentarySeconds;
    ++outcome.plays;
    outcome.started.push_back(id);
    if (!startedBefore.insert(id).second) ++outcome.repeats;
    const auto entry = entries.find(id);
    if (entry == entries.end()) {
      ++outcome.wrong;
      if (fixes[i].kind == ReplayedFix::HonestOutlier) ++outcome.wrongFromHonestOutliers;
      if (fixes[i].kind == ReplayedFix::LyingOutlier) ++outcome.wrongFromLyingOutliers;
    } else if (std::count(outcome.started.begin(), outcome.started.end(), id) == 1) {
      ++outcome.intendedPlayed;
      outcome.delays.push_back(static_cast<int>(i) - static_cast<int>(entry->second));
    }
  }
  return outcome;
}

}  // namespace wandora::testing
