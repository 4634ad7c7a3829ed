/*
 * Walks the audio folder and then the image folder. For each regular file it asks the platform
 * signature check whether the file holds what its folder expects, and it deletes the files that do
 * not. Both passes share one deadline and one figures record, so the counts add up across the two
 * folders. startMediaSweep runs the sweep on a detached worker with the start-up budget and logs
 * the totals.
 */
#include "core/MediaSweep.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/MediaSignature.h"
#include "platform/Workers.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool isPartialDownload(const fs::path& file) {
  const std::string name = file.filename().string();
  auto endsWith = [&](const std::string& suffix) {
    return name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  // Files that a download is still writing are skipped, so their resume is not disturbed.
  return endsWith(".tmp") || endsWith(".validator");
}

// The inode of the file now, 0 when it is gone.
ino_t inodeOf(const fs::path& file) {
  struct stat info {};
  // lstat reports a symbolic link's own inode rather than its target's.
  return ::lstat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// False when the time ran out.
bool sweepFolder(const fs::path& folder, platform::ExpectedContent expected, Clock::time_point deadline,
                 MediaSweepFigures& figures) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (Clock::now() >= deadline) return false;
    const fs::path file = it->path();
    if (!it->is_regular_file(ec) || isPartialDownload(file)) continue;
    ++figures.checked;
    // Taken before the check, so a file swapped in while the check runs can be told apart from the
    // one that was checked.
    const ino_t before = inodeOf(file);
    const auto why = platform::unexpectedContent(file, expected, platform::ContentCheck::kSignature);
    if (!why) continue;
    // A download may have put a good file in its place meanwhile (a rename
    // gives a new inode): that one stays.
    if (inodeOf(file) != before) continue;
    std::error_code removeError;
    if (fs::remove(file, removeError)) {
      ++figures.removed;
      platform::log().warn("media check: removed {}, it is {}", file.string(), *why);
    }
  }
  return true;
}

}  // namespace

MediaSweepFigures sweepMediaFolders(std::chrono::milliseconds budget) {
  MediaSweepFigures figures;
  const auto start = Clock::now();
  const auto deadline = start + budget;
  // && short-circuits: when the audio pass runs out of time, the image pass never starts and
  // complete is false.
  figures.complete =
      sweepFolder(WDRSysConfig::getAudioFolderPath(), platform::ExpectedContent::kAudio, deadline, figures) &&
      sweepFolder(WDRSysConfig::getImageForderPath(), platform::ExpectedContent::kPicture, deadline, figures);
  figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return figures;
}

void startMediaSweep() {
  platform::ctx().workers->detach([] {
    const auto figures = sweepMediaFolders(kStartSweepBudget);
    platform::log().info("media check: {} files checked, {} removed in {:.0f} ms{}", figures.checked,
                         figures.removed, figures.seconds * 1000.0,
                         figures.complete ? "" : " (stopped at the time limit)");
  });
}

}  // namespace wandora
