/*
 * Installs city packages: asks the server for a city's package file name, unpacks package archives
 * through ZipArchive, and installs an unpacked folder by moving its media into the data folders
 * and importing its JSON. installFiles holds the install lock for the whole job and records each
 * media file it moved, so a failed import can take those files out again before the folder and
 * package are deleted. Failures are logged and, once the application has set an alert presenter,
 * shown to the user on the main loop.
 */
#include "packages/WDRPackService.h"

#include <filesystem>
#include <mutex>
#include <vector>

#include "core/Json.h"
#include "core/WDRFileOper.h"
#include "core/WDRSysConfig.h"
#include "packages/JsonToDatabase.h"
#include "packages/ZipArchive.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "server/WDRHttpAPI.h"
#include "store/InstallLock.h"

namespace wandora {

namespace fs = std::filesystem;

namespace {

// Guards the presenter, which setAlertPresenter may replace while a worker thread is reading it.
std::mutex presenterMutex;
WDRPackService::AlertPresenter& presenter() {
  // Created on first use and empty until set, so until then alerts are only logged.
  static WDRPackService::AlertPresenter instance;
  return instance;
}

void moveFolder(const fs::path& from, const std::string& to, std::vector<std::string>& moved) {
  std::error_code ec;
  // A package without this folder moves nothing and creates no target folder.
  if (!fs::is_directory(from, ec)) return;
  fs::create_directories(to, ec);
  // The path of each moved file is appended to moved, which removeMoved uses after a failed
  // import.
  WDRFileOper::moveFilesFromOldFolder(from.string(), to, &moved);
}

// Pictures and audio that a failed install brought in are removed again: no
// city in the store refers to them. Files that were there before stay.
void removeMoved(const std::vector<std::string>& moved) {
  std::error_code ec;
  for (const auto& file : moved)
    fs::remove_all(file, ec);
  if (!moved.empty()) platform::log().info("removed {} media files of the failed install", moved.size());
}

// The alert is handed to the interface thread; installs run on workers.
void alertInstallFailed() {
  platform::log().error("{}", WDRPackService::kInstallFailedMessage);
  WDRPackService::AlertPresenter show;
  {
    std::lock_guard lock(presenterMutex);
    // Copied under the lock and called without it, so the alert never runs while the mutex is
    // held.
    show = presenter();
  }
  if (!show) return;
  // The copy travels into the posted task, so a presenter replaced meanwhile does not affect this
  // alert.
  platform::ctx().mainLoop->post([show] {
    show(WDRPackService::kAlertTitle, WDRPackService::kInstallFailedMessage, WDRPackService::kAlertButton);
  });
}

}  // namespace

std::optional<std::string> WDRPackService::getPackName(std::int32_t cityId, int type) {
  auto url = WDRHttpAPI::urlFor(endpoints::kPackDown);
  if (!url) return std::nullopt;
  // "id" carries the city id and "t" the type; none comes back when no address is configured, the
  // request fails or the answer is not JSON.
  auto answer =
      WDRHttpAPI::postRequest(*url, WDRRequestParams().add("id", std::int64_t{cityId}).add("t", type));
  if (!answer) return std::nullopt;
  auto document = json::Document::parse(*answer);
  if (!document) return std::nullopt;
  auto name = document->root().string("name");
  // An empty name counts as no name.
  if (!name || name->empty()) return std::nullopt;
  return name;
}

bool WDRPackService::decompressZipFromOldPath(const std::string& zipPath,
                                              const std::optional<std::string>& target, bool* ranOutOfSpace) {
  if (ranOutOfSpace) *ranOutOfSpace = false;
  if (!target || target->empty()) return false;
  std::error_code ec;
  // Checked before extracting, so a failure removes target only when this call created it; a
  // folder that already held content stays.
  const bool existed = fs::exists(*target, ec);
  auto result = ZipArchive::extract(zipPath, *target);
  if (ranOutOfSpace) *ranOutOfSpace = result.noSpace;
  if (!result.ok) {
    platform::log().error("unzip of {} failed: {}", zipPath, result.error);
    if (!existed) fs::remove_all(*target, ec);
    return false;
  }
  return true;
}

std::int32_t WDRPackService::installFiles(const std::string& folder,
                                          const std::optional<std::string>& packPath) {
  // Serialises installs: only one package is moved and imported at a time.
  std::lock_guard lock(InstallLock::mutex());
  std::int32_t cityId = 0;
  std::vector<std::string> moved;
  try {
    const fs::path root(folder);
    // "img" and "icon" both go to the images folder, "audio" to the audio folder; media move
    // before the import, so moved already lists them if the import then fails.
    moveFolder(root / "img", WDRSysConfig::getImageForderPath(), moved);
    moveFolder(root / "icon", WDRSysConfig::getImageForderPath(), moved);
    moveFolder(root / "audio", WDRSysConfig::getAudioFolderPath(), moved);
    // An import that returns 0 and one that throws both end as cityId 0 below.
    cityId = JsonToDatabase::jsonToDatabase(folder);
  } catch (const std::exception& error) {
    platform::log().error("package install failed: {}", error.what());
    cityId = 0;
  }
  if (cityId == 0) removeMoved(moved);
  std::error_code ec;
  // The unpacked folder and the package file are deleted whatever the outcome, so neither is left
  // for another attempt.
  fs::remove_all(folder, ec);
  if (packPath && !packPath->empty()) fs::remove(*packPath, ec);
  // The alert comes last, after the clean-up, and only for a failure.
  if (cityId == 0) alertInstallFailed();
  return cityId;
}

void WDRPackService::setAlertPresenter(AlertPresenter show) {
  std::lock_guard lock(presenterMutex);
  presenter() = std::move(show);
}

}  // namespace wandora
