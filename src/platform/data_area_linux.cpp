/*
 * Keeps the app's data area private to its owner and held by one process at a time.
 * restrictNewFiles sets a 077 umask and records the umask it replaced, which inheritedUmask later
 * returns. tightenDataArea walks the area and resets the modes of folders and regular files.
 * DataAreaLock::acquire takes an exclusive, non-blocking flock on a file in the area and keeps the
 * descriptor open for the object's life.
 */
#include "platform/DataArea.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kPrivateUmask = 077;
std::atomic<int> gInherited{-1};

void makePrivate(const fs::path& path, bool folder, int& changed) {
  struct stat info {};
  // lstat is used instead of stat so a link is skipped, and chmod, which follows links, never
  // changes a file outside the area.
  if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return;
  const mode_t wanted = folder ? 0700 : 0600;
  // Only the permission bits are compared, so a file already at 0700 or 0600 is left alone and not
  // counted in changed.
  if ((info.st_mode & 07777) == wanted) return;
  if (::chmod(path.c_str(), wanted) == 0) ++changed;
}

}  // namespace

void restrictNewFiles() {
  const mode_t previous = ::umask(kPrivateUmask);
  int expected = -1;
  // Only the first call records a value; a second call would otherwise store 077, the umask this
  // function itself set.
  gInherited.compare_exchange_strong(expected, static_cast<int>(previous));
}

mode_t inheritedUmask() {
  const int inherited = gInherited.load();
  if (inherited >= 0) return static_cast<mode_t>(inherited);
  // The umask can only be read by setting it, so it is set to 0 and restored on the next line.
  const mode_t current = ::umask(0);
  ::umask(current);
  return current;
}

int tightenDataArea(const fs::path& home) {
  int changed = 0;
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(home, ec))) return 0;
  makePrivate(home, true, changed);
  for (auto it = fs::recursive_directory_iterator(home, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const auto status = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_directory(status))
      makePrivate(it->path(), true, changed);
    else if (fs::is_regular_file(status))
      makePrivate(it->path(), false, changed);
  }
  return changed;
}

std::unique_ptr<DataAreaLock> DataAreaLock::acquire(const fs::path& home, Outcome& outcome) {
  std::error_code ec;
  fs::create_directories(home, ec);
  // Close-on-exec: a program started by the app must not keep the area
  // locked after the app has ended.
  const int fd = ::open((home / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    outcome = Outcome::Unwritable;
    return nullptr;
  }
  // The lock lasts as long as fd stays open. EWOULDBLOCK means another process holds it; any other
  // error is reported as unwritable.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    outcome = errno == EWOULDBLOCK ? Outcome::Busy : Outcome::Unwritable;
    ::close(fd);
    return nullptr;
  }
  // The holder's process id, for a person looking at the area.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const auto written = ::write(fd, pid.data(), pid.size());
  }
  outcome = Outcome::Held;
  return std::unique_ptr<DataAreaLock>(new DataAreaLock(fd));
}

DataAreaLock::~DataAreaLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool canWriteIn(const fs::path& folder) {
  std::string probe = (folder / ".wandora-write-probe-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  const bool written = ::write(fd, "x", 1) == 1;
  ::close(fd);
  ::unlink(probe.c_str());
  return written;
}

}  // namespace platform
