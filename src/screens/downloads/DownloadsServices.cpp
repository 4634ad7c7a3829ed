#include "screens/downloads/DownloadsServices.h"

#include "packages/CityDownload.h"
#include "platform/Log.h"

namespace wandora {
namespace {

std::vector<std::shared_ptr<CityDownload>> queuedDownloads() {
  std::vector<std::shared_ptr<CityDownload>> found;
  auto queue = CityDownload::applicationQueue();
  if (!queue) return found;
  for (auto& operation : queue->operations()) {
    if (auto download = std::dynamic_pointer_cast<CityDownload>(operation)) found.push_back(download);
  }
  return found;
}

}  // namespace

DownloadsServices DownloadsServices::defaults() {
  DownloadsServices s;
  s.startDownload = [](std::int32_t cityId) {
    auto queue = CityDownload::applicationQueue();
    if (!queue) {
      platform::log().error("no application queue: the download of city {} cannot start", cityId);
      return;
    }
    auto download = CityDownload::initWithCityId(cityId);
    download->singId = CityDownload::kStateDownloading;
    queue->addOperation(download);
  };
  s.cancelDownload = [](std::int32_t cityId) {
    // Every work item of the city not cancelled yet: the queue also lists
    // cancelled items still winding down (waiting for the package name,
    // unpacking, installing), and a start after a pause queues another one.
    bool cancelled = false;
    for (auto& download : queuedDownloads()) {
      if (download->cityId != cityId || download->isCancelled()) continue;
      // Stops the transfer (the record goes to state 3 and the partial file
      // stays) and keeps a work item that has not started from running.
      download->cancel();
      cancelled = true;
    }
    return cancelled;
  };
  s.queuedCityIds = [] {
    std::vector<std::int32_t> ids;
    for (auto& download : queuedDownloads())
      ids.push_back(download->cityId);
    return ids;
  };
  return s;
}

}  // namespace wandora
