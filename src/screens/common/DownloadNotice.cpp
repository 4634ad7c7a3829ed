/*
 * Chooses the message for a failed download and limits how often transient notices appear.
 * tellTrouble keeps the time of the last notice for each failure kind in function statics and gets
 * its sentence from failureText.
 */
#include "screens/common/DownloadNotice.h"

#include <map>

#include "platform/Clock.h"
#include "platform/Context.h"
#include "ui/ScreenHelpers.h"

namespace wandora::download_notice {
namespace {

// The shortest time, in seconds, between two notices for the same failure kind.
constexpr double kQuietSeconds = 60.0;
constexpr double kShownSeconds = 3.0;

}  // namespace

std::string failureText(platform::DownloadFailure failure, const std::string& ordinary) {
  switch (failure) {
    case platform::DownloadFailure::kUnexpectedContent:
      return kUnexpectedAnswer;
    case platform::DownloadFailure::kNoSpace:
      return kNoSpace;
    default:
      // Any other failure uses the caller's own text.
      return ordinary;
  }
}

void tellTrouble(platform::DownloadFailure failure) {
  if (failure != platform::DownloadFailure::kUnexpectedContent &&
      failure != platform::DownloadFailure::kNoSpace)
    return;
  // Interface thread only. A screen full of pictures that all failed the
  // same way gives one message, not one per picture.
  static const platform::Clock* clock = nullptr;
  static std::map<platform::DownloadFailure, double> lastTold;
  const auto& now = platform::ctx().clock;
  // If the context's clock object changes, the stored times belong to another clock and are
  // cleared.
  if (clock != now.get()) {
    clock = now.get();
    lastTold.clear();
  }
  const double at = now->now();
  // Each kind has its own timer: told at 100 s, the same kind at 130 s stays silent, and at 161 s
  // it is shown again.
  if (auto it = lastTold.find(failure); it != lastTold.end() && at - it->second < kQuietSeconds) return;
  lastTold[failure] = at;
  // Only the two kinds with fixed sentences reach here, so the empty default is never shown.
  ui::showSuggestion(failureText(failure, {}), kShownSeconds);
}

}  // namespace wandora::download_notice
