/*
 * Locates the program's folder and its resources. programFolder reads the executable's path from
 * /proc/self/exe. findResources uses only the WANDORA_RESOURCES variable when it is set. Otherwise
 * it tries the installed data folder next to the program, then the source resources when running
 * from the build tree. It records each folder it looks at, so notFoundMessage can list them.
 */
#include "platform/InstallPaths.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

// A resources folder is recognised by its configuration property list, so an
// unrelated folder of the same name is not taken for it.
bool holdsResources(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / "Info.plist", ec);
}

bool isInside(const fs::path& path, const fs::path& folder) {
  // Compares whole path components, so /a/b is inside /a but /ab is not.
  auto [end, ignored] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

}  // namespace

fs::path programFolder() {
  std::error_code ec;
  const auto program = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : program.parent_path();
}

fs::path installedDataFolder() {
  const auto folder = programFolder();
  if (folder.empty()) return {};
  return (folder / WANDORA_INSTALLED_DATA).lexically_normal();
}

bool runsFromBuildTree() {
  const auto folder = programFolder();
  if (folder.empty()) return false;
  std::error_code ec;
  // weakly_canonical resolves links in the existing part of the path, so it can be compared with
  // the resolved path programFolder returns.
  const auto buildTree = fs::weakly_canonical(WANDORA_BUILD_TREE, ec);
  return !ec && isInside(folder, buildTree);
}

std::string ResourceLookup::notFoundMessage() const {
  std::string places;
  for (const auto& place : looked)
    places += (places.empty() ? "" : ", ") + place.string();
  if (places.empty()) places = "no folder (the program's own location is unknown)";
  return "resources not found in " + places + " (WANDORA_RESOURCES names another folder)";
}

ResourceLookup findResources() {
  ResourceLookup lookup;
  if (const char* env = std::getenv("WANDORA_RESOURCES"); env != nullptr && *env != '\0') {
    lookup.looked.emplace_back(env);
    if (holdsResources(env)) lookup.found = fs::path(env);
    // A set variable is final: if its folder lacks Info.plist, found stays empty and no other
    // folder is tried.
    return lookup;
  }
  if (const auto installed = installedDataFolder(); !installed.empty()) {
    lookup.looked.push_back(installed);
    if (holdsResources(installed)) {
      lookup.found = installed;
      return lookup;
    }
  }
#ifdef WANDORA_SOURCE_RESOURCES
  if (runsFromBuildTree()) {
    lookup.looked.emplace_back(WANDORA_SOURCE_RESOURCES);
    if (holdsResources(WANDORA_SOURCE_RESOURCES)) lookup.found = fs::path(WANDORA_SOURCE_RESOURCES);
  }
#endif
  return lookup;
}

}  // namespace platform
