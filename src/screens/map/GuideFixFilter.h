#pragma once

#include <optional>

#include "geo/Coordinate.h"
#include "platform/Location.h"

namespace wandora {

// What the spoken guide may do with one position fix.
enum class FixUse {
  Ignored,          // unusable, stale, or an unconfirmed jump: the guide does nothing with it
  PreDownloadOnly,  // too coarse to start a commentary; good enough to fetch ahead
  Trigger,          // may start a commentary
};

// A fix as the guide judges it.
struct GuideFix {
  Coordinate world;
  double accuracy = 0;  // metres (68% radius), after defaults
  double time = 0;      // clock seconds
  // Degrees clockwise from north when the source states one and the
  // traveller moves.
  std::optional<double> course;
};

// Judges position fixes for the guide by their quality and by what came
// before them:
// * negative or non-finite accuracy, or an unusable coordinate: ignored;
// * zero accuracy (the source states none): kAssumedAccuracy;
// * no time (0 or not a number), or a time ahead of the clock: the time of
//   arrival;
// * older than kStaleAfter at arrival (a fix the system kept from before):
//   ignored;
// * accuracy radius above the play radius: pre-download only (up to the
//   pre-download radius; coarser ones are ignored);
// * farther from the last triggering fix than the travel mode can move in
//   the time between (allowing for both fixes' accuracy): a jump, ignored
//   until the next fix confirms it by being out of reach of that last fix as
//   well; a next fix within reach shows the jump was an outlier.
// The first fix (no history) is taken as it is.
class GuideFixFilter {
 public:
  static constexpr double kAssumedAccuracy = 10.0;
  static constexpr double kStaleAfter = 60.0;
  // Accuracy radii are 68% radii; two fixes of one place lie this many
  // combined radii apart at most, but for one case in a thousand.
  static constexpr double kJitterFactor = 2.5;

  FixUse judge(const platform::Location& fix, double now, double playRadius, double preDownloadRadius,
               double maxSpeed, GuideFix& judged);
  // A new visit: no history.
  void forget();

 private:
  std::optional<GuideFix> lastTrigger_;
  bool jumpPending_ = false;
};

}  // namespace wandora
