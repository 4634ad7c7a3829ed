#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Location.h"

namespace platform {

// The points of a GPX file (track points, then route points, then way
// points, in document order), for replaying a walk as positions. None when
// the text is not GPX; points without a valid latitude and longitude are
// skipped. A point's UTC <time> becomes its timestamp (seconds since 1970);
// without one the timestamp is 0.
std::optional<std::vector<Location>> readGpxTrack(const std::string& text);
std::optional<std::vector<Location>> readGpxTrackFile(const std::string& path);

}  // namespace platform
