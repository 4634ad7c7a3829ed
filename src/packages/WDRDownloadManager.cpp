/*
 * Downloads one file through the platform HTTP client and passes its progress and outcome to a
 * weakly held delegate. imageDownload or downloadFile fill urlString and fileName and call start,
 * which hands the request to the client; progress and completion come back on the main loop
 * through onProgress and onCompletion. token_ is set while a transfer runs and cleared when it
 * completes, so isRunning follows it. reportedInvalid_ marks a transfer refused for lacking an
 * announced length, and silences every later report for it.
 */
#include "packages/WDRDownloadManager.h"

#include <filesystem>

#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "platform/Log.h"

namespace wandora {

namespace fs = std::filesystem;

WDRDownloadManager::WDRDownloadManager(std::weak_ptr<WDRDownloadManagerDelegate> d)
    : delegate(std::move(d)) {}

WDRDownloadManager::~WDRDownloadManager() {
  // A transfer still running is stopped when its manager goes away.
  if (token_) token_->cancel();
}

void WDRDownloadManager::imageDownload(const std::optional<std::string>& relativePath) {
  if (!relativePath || relativePath->empty()) return;
  // Without a "Web dimg" setting the address is just the relative path.
  urlString = WDRSysConfig::getWebDimg().value_or("") + *relativePath;
  auto destination = WDRSysConfig::getImagePath(urlString);
  // When no image path can be made for the address nothing is fetched, and fileName keeps its
  // previous value.
  if (!destination) return;
  fileName = *destination;
  expect = platform::ExpectedContent::kPicture;
  start();
}

std::shared_ptr<WDRDownloadManager> WDRDownloadManager::downloadFile(
    const std::string& address, const std::string& path, std::weak_ptr<WDRDownloadManagerDelegate> d) {
  // Made shared before start runs: start uses weak_from_this, which is empty for an object that no
  // shared_ptr owns, and then no report would ever arrive.
  auto manager = std::make_shared<WDRDownloadManager>(std::move(d));
  manager->urlString = address;
  manager->fileName = path;
  manager->start();
  return manager;
}

void WDRDownloadManager::start() {
  // Both are needed; with either empty nothing is started and nothing is reported.
  if (urlString.empty() || fileName.empty()) return;
  platform::DownloadRequest request;
  request.url = urlString;
  request.destination = fileName;  // data goes to fileName + ".tmp" until complete
  request.resume = true;
  request.expect = expect;
  reportedInvalid_ = false;
  // The callbacks hold only a weak reference, so a manager released during a transfer receives no
  // reports and is not kept alive by them.
  std::weak_ptr<WDRDownloadManager> self = weak_from_this();
  platform::DownloadCallbacks callbacks;
  callbacks.progress = [self](const platform::DownloadProgress& p) {
    if (auto manager = self.lock()) manager->onProgress(p);
  };
  callbacks.completion = [self](const platform::DownloadResult& r) {
    if (auto manager = self.lock()) manager->onCompletion(r);
  };
  auto& context = platform::ctx();
  token_ = platform::http().startDownload(request, std::move(callbacks), platform::Delivery::kMainLoop,
                                          *context.workers, *context.mainLoop);
}

void WDRDownloadManager::onProgress(const platform::DownloadProgress& p) {
  if (reportedInvalid_) return;
  if (p.total < 0) {
    // Without an announced length no progress can be shown: give up.
    reportedInvalid_ = true;
    if (auto d = delegate.lock()) d->downloadManagerDataDownloadFailed("Invalid URL [" + urlString + "]");
    if (token_) token_->cancel();
    return;
  }
  if (auto d = delegate.lock()) {
    // A total of 0 reports 0.0 instead of dividing by zero; 512 of 2048 bytes reports 0.25.
    d->updateProgress(p.total > 0 ? static_cast<double>(p.received) / static_cast<double>(p.total) : 0.0);
  }
}

void WDRDownloadManager::onCompletion(const platform::DownloadResult& result) {
  // Cleared first, so isRunning is false for every outcome, including inside the delegate calls
  // below.
  token_.reset();
  if (reportedInvalid_) {
    // A transfer short enough to finish before the cancel reached it is
    // still refused: without an announced length nothing is kept.
    std::error_code ec;
    if (result.ok) fs::remove(fileName, ec);
    return;
  }
  auto d = delegate.lock();
  if (result.ok) {
    if (d) d->downloadFinished(fileName);
  } else if (!result.cancelled) {
    std::string description =
        result.error.empty() ? "HTTP status " + std::to_string(result.status) : result.error;
    if (d) d->downloadFailed(description);
  }
}

void WDRDownloadManager::cancel() {
  if (token_) token_->cancel();
  std::error_code ec;
  // The error code keeps a failed existence check or removal silent.
  if (!fileName.empty() && fs::exists(fileName, ec)) fs::remove(fileName, ec);
}

}  // namespace wandora
