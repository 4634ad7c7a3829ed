#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace wandora {

// The calls the downloads screen makes into the package machinery. The
// screen never holds a running download: it queues one, cancels one, and
// asks which cities the queue is working on; everything else it learns from
// the download records in the store.
struct DownloadsServices {
  static DownloadsServices defaults();

  // Queues the package download of the city on the application-wide queue.
  std::function<void(std::int32_t cityId)> startDownload;
  // Cancels every queued or running download of the city not cancelled
  // yet; false when the queue holds none.
  std::function<bool(std::int32_t cityId)> cancelDownload;
  // The cities of the queue's current work items, in queue order.
  std::function<std::vector<std::int32_t>()> queuedCityIds;
};

}  // namespace wandora
