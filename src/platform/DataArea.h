#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The data area holds the member's store, preferences, device id, push token
// and key file: only its owner may read it.

// From now on this process creates folders 0700 and files 0600 whatever
// umask it was started with. Programs it starts get the inherited umask back
// (see inheritedUmask).
void restrictNewFiles();
// The umask the process was started with (its current one before
// restrictNewFiles).
mode_t inheritedUmask();

// Makes an existing area private: the area and every folder below it 0700,
// every file 0600. Links are not followed. Returns how many entries changed.
int tightenDataArea(const std::filesystem::path& home);

// One running instance per data area: an exclusive lock on a file in the
// area, held until the object goes (or the process ends, however it ends).
class DataAreaLock {
 public:
  enum class Outcome {
    Held,        // this process owns the area now
    Busy,        // another process holds it
    Unwritable,  // the lock file cannot be made: the area is not writable
  };
  static constexpr const char* kFileName = "wandora.lock";

  // Takes the lock of the area (creating the area when missing).
  static std::unique_ptr<DataAreaLock> acquire(const std::filesystem::path& home, Outcome& outcome);
  ~DataAreaLock();
  DataAreaLock(const DataAreaLock&) = delete;
  DataAreaLock& operator=(const DataAreaLock&) = delete;

 private:
  explicit DataAreaLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// Whether a new file can be written in the folder (a real write: the
// permission bits do not tell for the superuser or a read-only mount).
bool canWriteIn(const std::filesystem::path& folder);

}  // namespace platform
