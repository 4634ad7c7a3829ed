/*
 * Works out a picture's size in points from the first source it has: decoded bytes, a file path,
 * or a named resource looked up under the context's resources folder, with the resource result
 * cached.
 */
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/Bitmap.h"
#include "platform/Context.h"
#include "ui/Style.h"

namespace ui {
namespace {

Size sizeOfFile(const std::filesystem::path& file, double pixelsPerPoint) {
  auto size = platform::bitmapFileSize(file);
  if (!size) return {};
  return Size{size->first / pixelsPerPoint, size->second / pixelsPerPoint};
}

// Where a resource picture lives: the resources folder or its images/.
Size sizeOfResource(const std::string& name) {
  const auto root = platform::ctx().resources;
  for (const auto& candidate : {root / name, root / "images" / name}) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    const bool doubled = candidate.stem().string().ends_with("@2x");
    return sizeOfFile(candidate, doubled ? 2.0 : 1.0);
  }
  return {};
}

}  // namespace

Size Image::size() const {
  if (!bytes.empty()) {
    auto bitmap = platform::decodeBitmap(bytes);
    return bitmap ? Size{static_cast<double>(bitmap->width), static_cast<double>(bitmap->height)} : Size{};
  }
  if (!file.empty()) return sizeOfFile(file, 1.0);
  if (resourceName.empty()) return {};
  static std::mutex mutex;
  static std::map<std::string, Size> known;
  // Because the key includes the resources folder, a size found under one folder is not reused
  // after the folder changes; a name that is not found is cached as a zero size.
  const std::string key = platform::ctx().resources.string() + "|" + resourceName;
  {
    std::lock_guard lock(mutex);
    if (auto it = known.find(key); it != known.end()) return it->second;
  }
  // The lock is released while the disk is read, so two threads may both look up the same name and
  // store the same result.
  const Size found = sizeOfResource(resourceName);
  std::lock_guard lock(mutex);
  known[key] = found;
  return found;
}

}  // namespace ui
