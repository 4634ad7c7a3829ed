#include "PackImport.h"

#include <filesystem>

#include "core/WDRSysConfig.h"
#include "packages/PackagePaths.h"
#include "packages/WDRPackService.h"
#include "platform/Context.h"
#include "platform/DataArea.h"

namespace wandora::pack {

namespace fs = std::filesystem;

std::int32_t importPackage(const std::string& zip, const std::string& home, std::string& message) {
  platform::ContextOptions options;
  options.home = home;
  options.offline = true;
  // Files the import brings into the data area are private to its owner.
  platform::restrictNewFiles();
  platform::install(platform::makeLinuxContext(options));
  platform::ctx().mainLoop->bindToCurrentThread();

  std::error_code ec;
  if (!fs::is_regular_file(zip, ec)) {
    message = "no such file: " + zip;
    return 0;
  }
  // The import writes the area's store and media as the application does:
  // never while an application (or another import) runs on the same area.
  platform::DataAreaLock::Outcome outcome{};
  const auto lock = platform::DataAreaLock::acquire(home, outcome);
  if (!lock) {
    message = outcome == platform::DataAreaLock::Outcome::Busy
                  ? "the data area " + home + " is in use by a running wandora; quit it first"
                  : "the data area " + home + " cannot be written";
    return 0;
  }
  fs::create_directories(WDRSysConfig::getZipForderPath(), ec);
  fs::create_directories(WDRSysConfig::getImageForderPath(), ec);
  fs::create_directories(WDRSysConfig::getAudioFolderPath(), ec);
  if (!WDRSysConfig::initDataBase()) {
    message = "cannot prepare the database in " + home;
    return 0;
  }
  auto folder = PackagePaths::unpackFolder(fs::path(zip).filename().string());
  if (!folder) {
    message = "unusable package file name: " + zip;
    return 0;
  }
  if (!WDRPackService::decompressZipFromOldPath(zip, folder)) {
    message = "cannot unpack " + zip + " (see the log line above)";
    return 0;
  }
  // The user's package file stays; only the unpacked folder is removed.
  const auto cityId = WDRPackService::installFiles(*folder, std::nullopt);
  if (cityId == 0) message = "the package's database files could not be installed (see the log lines above)";
  return cityId;
}

}  // namespace wandora::pack
