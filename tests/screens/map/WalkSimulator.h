#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geo/Coordinate.h"
#include "platform/Location.h"
#include "screens/map/WDRAudioGuide.h"
#include "store/records/WDRHotspot.h"

namespace wandora::testing {

// A walk as it really went: one true position a second, the course and
// speed of each step, the city's sights with commentary, and the travel
// mode of the guide.
struct CleanWalk {
  std::string name;
  std::vector<Coordinate> positions;  // one per second
  std::vector<double> courses;        // degrees, per position
  std::vector<double> speeds;         // m/s, per position
  std::vector<WDRHotspot> sights;     // each with an audio path
  std::optional<std::string> travelMode;
};

// The demo walk along the West Lake (a GPX track, positions every few
// seconds, resampled to one a second) among the demo city's hotspots that
// have a commentary (the guide server's demo folder: "hotspots.csv",
// "audio.tsv"), with the travel mode unset, as the `walk` tour plays it.
// None when a file cannot be read.
std::optional<CleanWalk> westLakeWalk(const std::string& gpxPath, const std::string& demoDir);

// A synthetic old town: a 40-sight walk through lanes that turn every 60 to
// 150 m, the sights 25 to 60 m apart along it (up to 8 m to either side),
// and the other sights of the quarter on a grid around it, none closer than
// 60 m to the walk. Walking travel mode, 1.3 m/s. Deterministic.
CleanWalk oldTownWalk();

// How a phone's fixes stray from the truth.
struct FixNoise {
  double sigma = 10;           // metres, Gaussian, per axis
  double outlierShare = 0.03;  // of the fixes: 200 to 1,500 m off
  double lyingShare = 0.25;    // of the outliers: stating the accuracy of an ordinary fix
};

// One replayed fix and what it really is.
struct ReplayedFix {
  enum Kind { Ordinary, HonestOutlier, LyingOutlier };
  platform::Location fix;
  Kind kind = Ordinary;
};

// A noisy replay of a walk, the same for the same seed: each true position
// moved by Gaussian noise of `sigma` per axis and stated accurate to about
// 1.5 sigma (the 68% radius, give or take a fifth); outliers moved 200 to
// 1,500 m in any direction, stating an accuracy as large as their error
// (honest) or that of an ordinary fix (lying). Times are the seconds of the
// walk; course and speed are the true ones (a phone takes them from the
// Doppler shift, not from positions). Sigma 0 and no outliers give the clean
// walk itself.
std::vector<ReplayedFix> noisyReplay(const CleanWalk& walk, const FixNoise& noise, std::uint64_t seed);

// The guide's rules, replayed side by side.
enum class GuideRule {
  Plain,  // every fix taken as exact; only the last one started is not repeated
  Ours,   // WDRAudioGuide::update
};

// What one replay played. A play is intended when its sight lies within the
// play radius of the clean walk; wrong otherwise (counted by the kind of fix
// that started it); a repeat when its sight was started before. The delay of
// an intended sight is the number of fixes from the first true position
// inside its play radius to its first start.
struct ReplayOutcome {
  int intended = 0;        // sights that should play
  int intendedPlayed = 0;  // of those, started at least once
  int plays = 0;
  int wrong = 0;
  int wrongFromHonestOutliers = 0;
  int wrongFromLyingOutliers = 0;
  int repeats = 0;
  std::vector<int> delays;
  // Identifiers in the order they started.
  std::vector<std::int32_t> started;
};

// Replays fixes through a rule; each commentary lasts `commentarySeconds`
// and is heard in full.
ReplayOutcome replayGuide(const CleanWalk& walk, const std::vector<ReplayedFix>& fixes, GuideRule rule,
                          double commentarySeconds = 15);

// The sights the clean walk passes within the play radius, in the order it
// first enters their zones.
std::vector<std::int32_t> intendedSights(const CleanWalk& walk);

}  // namespace wandora::testing
