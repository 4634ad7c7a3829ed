#pragma once

#include <chrono>
#include <string>

namespace wandora {

// What one sweep of the picture and commentary folders did.
struct MediaSweepFigures {
  int checked = 0;       // files looked at
  int removed = 0;       // files that were not what their folder holds
  double seconds = 0;    // time taken
  bool complete = true;  // false when the time ran out before the last file
};

// Removes from the audio and image folders of the data area every file that
// is not what the folder holds: an HTML page a Wi-Fi login kept there by an
// older version, an empty file a full disk left. Each is then fetched again
// when it is next needed instead of staying broken for good. Files are
// checked by signature and header (not decoded); partial downloads
// ("*.tmp") are left for their resume. Commentaries come first: they are
// few, and each bad one spoils a whole playback. Stops once `budget` has
// passed; the files it did not reach are checked when they are about to be
// used.
MediaSweepFigures sweepMediaFolders(std::chrono::milliseconds budget);

// The sweep of the start-up, on a worker, bounded by kStartSweepBudget;
// its figures go to the log.
inline constexpr std::chrono::milliseconds kStartSweepBudget{3000};
void startMediaSweep();

}  // namespace wandora
