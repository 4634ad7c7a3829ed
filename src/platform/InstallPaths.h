#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Where the programs find the files they ship with. An installed program finds
// them beside itself (<prefix>/bin/../share/wandora), so any prefix works; a
// program of the build tree finds them in the source tree.

// The folder of the running program; empty when it cannot be told.
std::filesystem::path programFolder();

// The shared-data folder of an installation, taken relative to the running
// program: <program folder>/../share/wandora for the default layout.
std::filesystem::path installedDataFolder();

// True when the running program is one of the build tree's (its tests, tools
// and the app before installation), never for an installed copy.
bool runsFromBuildTree();

// Where the resources are: WANDORA_RESOURCES when set (even if it is not
// there, so a mistake is reported rather than covered), else the installed
// folder, else the source tree's for a program of the build tree.
struct ResourceLookup {
  std::optional<std::filesystem::path> found;
  std::vector<std::filesystem::path> looked;  // every place tried, in order

  // "resources not found in A, B (WANDORA_RESOURCES names another folder)"
  std::string notFoundMessage() const;
};
ResourceLookup findResources();

}  // namespace platform
