#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/HttpClient.h"
#include "platform/OperationQueue.h"
#include "store/records/WDRCityCell.h"

namespace wandora {

class WDRCityCellDao;

// The package download of one city, run on the application-wide operation
// queue: asks the server for the package name, downloads it into the zip
// folder (resuming a partial ".tmp"), unpacks and installs it. Progress and
// state are written to the city's download record (SM_T_CITYCELL), which the
// downloads screen polls; the screen only ever cancels `request`.
class CityDownload : public platform::Operation {
 public:
  // Download record states.
  static constexpr std::int32_t kStateInstallFailed = 1;
  static constexpr std::int32_t kStateDownloading = 2;
  static constexpr std::int32_t kStateStopped = 3;
  static constexpr std::int32_t kStateUnpacking = 4;
  static constexpr std::int32_t kStateInstalling = 5;
  static constexpr std::int32_t kStateInstalled = 6;

  static constexpr const char* kNoPackNameLog = "获取包名失败";
  static constexpr const char* kFinishedLog = "请求结束";
  static constexpr const char* kFailedLog = "线程被停掉了，。。。";
  // The services entry under which the application keeps its queue.
  static constexpr const char* kApplicationQueueService = "operationQueue";

  explicit CityDownload(std::int32_t cityId);
  ~CityDownload() override;
  static std::shared_ptr<CityDownload> initWithCityId(std::int32_t cityId) {
    return std::make_shared<CityDownload>(cityId);
  }

  // At start no work item runs yet, so a record still in a transfer, unpack
  // or install state was left by a run that ended (killed, crashed): it is
  // stopped, so the screen offers to resume it. The partial file and its
  // validator stay, and the next start resumes under that validator.
  // Returns false when the store could not be updated.
  static bool stopLeftoverDownloads();

  // Whether the last unpack of the city in this process failed because the
  // device was full (its package is then sound, and downloading it again
  // would not help).
  static bool unpackRanOutOfSpace(std::int32_t cityId);

  // The application-wide queue of the current context; none before start-up
  // registered it.
  static std::shared_ptr<platform::OperationQueue> applicationQueue();

  std::int32_t cityId;
  std::int32_t singId = kStateDownloading;  // the state written while transferring
  std::optional<std::string> pickName;      // package file name, asked for on demand
  // Cancels the running (or not yet started) transfer.
  std::shared_ptr<platform::CancelToken> request;
  WDRCityCell ccl;
  std::int64_t currentSize = 0;
  std::int64_t totalSize = 0;

  void main() override;
  // Also stops the transfer, so a running download ends in state 3.
  void cancel() override;

  void startDownload();
  void downloadPack();
  void decompressZip(const std::string& packagePath);

  // Texts of the download record.
  static std::string formatReceived(std::int64_t bytes);  // "%.1fKB" up to 1 MB, else "%.1fMB"
  static std::string formatTotal(std::int64_t bytes);     // "%.1fMB"
  static std::string formatFraction(double fraction);     // "%.2f"
  // True when the text begins with a whole number above 0 ("12.5MB" yes, "0.8MB" no).
  static bool beginsWithPositiveNumber(const std::optional<std::string>& text);

 private:
  void onHeaders(std::int64_t total);
  void onProgress(const platform::DownloadProgress& progress);
  void finished(const std::string& packagePath);
  void failed(const std::string& reason);
  void save();

  std::unique_ptr<WDRCityCellDao> ccd_;
  bool headersSeen_ = false;
  std::string lastFraction_;
  std::chrono::steady_clock::time_point lastSave_{};
};

}  // namespace wandora
