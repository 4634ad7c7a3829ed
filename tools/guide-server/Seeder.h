#pragma once

#include <filesystem>

namespace guide {

class GuideServer;

// Fills the server's data file and file areas from the demo data set:
// cities, hotspots, channel tree, note types and notes, travel lines and
// spots, special messages and weather; pictures are registered (and drawn on
// first request) and the spoken
// commentary MP3s copied from `audioDir` (made at build time).
void seedDemo(GuideServer& server, const std::filesystem::path& demoDir,
              const std::filesystem::path& audioDir);

}  // namespace guide
