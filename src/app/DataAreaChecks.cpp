/*
 * Start-up checks of the data area. claimDataArea takes the per-area lock and tightens the area's
 * permissions only when the lock was won. dataAreaProblem then probes the home folder, the
 * document folders below it and the store file, and returns the first message that applies. Each
 * message is a constant prefix with the offending path appended.
 */
#include "app/DataAreaChecks.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "store/StoreCheck.h"

namespace wandora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUnwritable = "数据目录不可写，漫途客无法保存数据：";
constexpr const char* kNewerStore =
    "本地数据库由较新版本的漫途客创建，本版本无法使用（数据库未作任何修改）：";
constexpr const char* kDamagedStore = "本地数据库已损坏，无法读取（数据库未作任何修改）：";

}  // namespace

DataAreaClaim claimDataArea(const fs::path& home) {
  DataAreaClaim claim;
  // acquire reports Busy or Unwritable through claim.outcome; when the lock is not won, claim.lock
  // stays null.
  claim.lock = platform::DataAreaLock::acquire(home, claim.outcome);
  // Only the instance that owns the area changes it.
  if (claim.lock) platform::tightenDataArea(home);
  return claim;
}

std::string busyDataAreaLine(const fs::path& home) {
  return "wandora: another wandora is already running on the data area " + home.string();
}

std::optional<std::string> dataAreaProblem(const fs::path& home,
                                           const std::optional<std::string>& storeFile) {
  std::error_code ec;
  // The home folder is checked first; a home that is missing or not a directory is reported as
  // unwritable too. The error_code overloads keep the filesystem calls from throwing.
  if (!fs::is_directory(home, ec) || !platform::canWriteIn(home)) return kUnwritable + home.string();
  // Every folder the program writes in below the area, as far as it exists.
  const fs::path documents = storeFile ? fs::path(*storeFile).parent_path() : home / "Documents";
  // Folders that do not exist yet are skipped rather than reported. The documents folder is the
  // store file's folder when one is given.
  for (const fs::path& folder : {documents, documents / "zip", documents / "images", documents / "audio"}) {
    if (fs::is_directory(folder, ec) && !platform::canWriteIn(folder)) return kUnwritable + folder.string();
  }
  // Without a store file there is nothing more to check.
  if (!storeFile) return std::nullopt;
  // Newer and Damaged both stop start-up before the store is ever opened for writing.
  switch (StoreCheck::check(*storeFile)) {
    case StoreCheck::Verdict::Newer:
      return kNewerStore + *storeFile;
    case StoreCheck::Verdict::Damaged:
      return kDamagedStore + *storeFile;
    case StoreCheck::Verdict::Usable:
      break;
  }
  // A store file that exists but cannot be written to.
  if (fs::exists(*storeFile, ec)) {
    // Opening without O_CREAT or O_TRUNC probes write access without changing the file's contents.
    const int fd = ::open(storeFile->c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return kUnwritable + *storeFile;
    ::close(fd);
  }
  return std::nullopt;
}

}  // namespace wandora
