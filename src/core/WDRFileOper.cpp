/*
 * Thin wrappers over std::filesystem that never throw. renameFile logs a failure, createFolder
 * ignores one, and moveFilesFromOldFolder moves entries one at a time, falling back to
 * copy-then-remove.
 */
#include "core/WDRFileOper.h"

#include <filesystem>

#include "platform/Log.h"

namespace wandora {

namespace fs = std::filesystem;

void WDRFileOper::renameFile(const std::string& path, const std::string& newPath) {
  std::error_code error;
  fs::rename(path, newPath, error);
  if (error) platform::log().warn("rename {} failed: {}", path, error.message());
}

bool WDRFileOper::moveFilesFromOldFolder(const std::string& oldFolder, const std::string& newFolder,
                                         std::vector<std::string>* moved) {
  std::error_code error;
  // A missing old folder is treated as nothing to move.
  if (!fs::is_directory(oldFolder, error)) return true;
  // Entries are gathered first, so moving them out does not disturb the directory iteration.
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(oldFolder, error))
    entries.push_back(entry.path());
  platform::log().info("file count:{}", entries.size());
  for (const auto& entry : entries) {
    const auto target = fs::path(newFolder) / entry.filename();
    // symlink_status is used, so even a dangling link at the target counts as taken.
    if (fs::exists(fs::symlink_status(target, error))) continue;
    fs::rename(entry, target, error);
    if (error) {
      // Across file systems a rename fails; copy, then remove the source.
      fs::copy(entry, target, fs::copy_options::recursive, error);
      if (!error) fs::remove_all(entry, error);
    }
    // error still holds this entry's outcome. If the copy or the removal of the source fails, the
    // target is not reported.
    if (!error && moved != nullptr) moved->push_back(target.string());
  }
  return true;
}

void WDRFileOper::createFolder(const std::string& path) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(path, error))) return;
  fs::create_directory(path, error);
}

}  // namespace wandora
