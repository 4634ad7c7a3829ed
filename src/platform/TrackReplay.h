#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Location.h"

namespace platform {

class MainLoop;

// Replays a recorded walk through a simulated location source at the
// track's timestamps, `speed` times faster than it was recorded (a step
// without usable timestamps takes one second). Each position keeps the
// accuracy the track gives it; after the first, one without a recorded course
// or speed carries those of the step that led to it, and is followed by
// that course as the heading, as a phone's compass turns while its owner
// walks; standing still keeps the last heading. Interface thread only; the
// replay stops when this object goes.
class TrackReplay {
 public:
  TrackReplay(SimulatedLocationSource& source, std::shared_ptr<MainLoop> loop);
  ~TrackReplay();
  TrackReplay(const TrackReplay&) = delete;
  TrackReplay& operator=(const TrackReplay&) = delete;

  // Starts over with this track; the first point comes at the next turn of
  // the main loop.
  void start(std::vector<Location> track, double speed);
  void stop();
  bool finished() const { return next_ >= track_.size(); }

 private:
  void schedule();
  void deliverNext();

  SimulatedLocationSource& source_;
  std::shared_ptr<MainLoop> loop_;
  std::vector<Location> track_;
  std::size_t next_ = 0;
  double speed_ = 1.0;
  std::uint64_t timer_ = 0;
};

}  // namespace platform
