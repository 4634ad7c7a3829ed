#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/HttpClient.h"

namespace wandora {

// What a WDRDownloadManager reports, on the interface thread. Every report
// has an empty default, so a delegate implements only those it cares about.
class WDRDownloadManagerDelegate {
 public:
  virtual ~WDRDownloadManagerDelegate() = default;
  virtual void updateProgress(double /*fraction*/) {}
  virtual void downloadFinished(const std::string& /*destination*/) {}
  virtual void downloadFailed(const std::string& /*description*/) {}
  virtual void downloadManagerDataDownloadFailed(const std::string& /*reason*/) {}
};

// Fetches one file (a member's thumbnail for a detail page) into a
// temporary file and renames it when complete. Only a complete 2xx answer
// reaches the destination.
class WDRDownloadManager : public std::enable_shared_from_this<WDRDownloadManager> {
 public:
  static constexpr const char* kInvalidUrl = "Invalid URL [%@]";

  explicit WDRDownloadManager(std::weak_ptr<WDRDownloadManagerDelegate> delegate = {});
  ~WDRDownloadManager();

  // "Web dimg" + path into the images folder under the address's last path
  // component; none or empty paths are ignored.
  void imageDownload(const std::optional<std::string>& relativePath);
  // Starts a download of address into path.
  static std::shared_ptr<WDRDownloadManager> downloadFile(
      const std::string& address, const std::string& path,
      std::weak_ptr<WDRDownloadManagerDelegate> delegate = {});

  std::string urlString;
  std::string fileName;  // destination path
  // What the file must be to be kept (a picture for imageDownload).
  platform::ExpectedContent expect = platform::ExpectedContent::kAny;
  std::weak_ptr<WDRDownloadManagerDelegate> delegate;

  void start();
  // Stops the transfer and deletes the destination file if there is one.
  void cancel();
  bool isRunning() const { return static_cast<bool>(token_); }

 private:
  void onProgress(const platform::DownloadProgress& progress);
  void onCompletion(const platform::DownloadResult& result);

  std::shared_ptr<platform::CancelToken> token_;
  bool reportedInvalid_ = false;
};

}  // namespace wandora
