#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/DataArea.h"

namespace wandora {

// Start-up checks of the data area, made before anything is written to it.

// Claims the area for this process (one running instance per area) and makes
// it private. Busy: another instance runs on it; Unwritable: the lock file
// cannot be made (dataAreaProblem then says what is wrong).
struct DataAreaClaim {
  platform::DataAreaLock::Outcome outcome = platform::DataAreaLock::Outcome::Unwritable;
  std::unique_ptr<platform::DataAreaLock> lock;
};
DataAreaClaim claimDataArea(const std::filesystem::path& home);

// The one line a second start prints before it exits.
std::string busyDataAreaLine(const std::filesystem::path& home);

// What keeps the program from using the area, as one message for the user:
// a folder it cannot write to, or a store it does not understand (a newer
// layout or a damaged file, which is then left as it is). None when usable.
std::optional<std::string> dataAreaProblem(const std::filesystem::path& home,
                                           const std::optional<std::string>& storeFile);

}  // namespace wandora
