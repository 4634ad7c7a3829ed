#include "platform/TransferControl.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace platform {
namespace {

std::atomic<bool> aborted{false};

struct Claims {
  std::mutex mutex;
  std::condition_variable released;
  std::set<std::filesystem::path> destinations;
};

Claims& claims() {
  // Never destroyed: detached workers may still release a claim while the
  // process exits.
  static auto* instance = new Claims;
  return *instance;
}

}  // namespace

void abortAllTransfers() {
  aborted = true;
  claims().released.notify_all();
}

void allowTransfers() {
  aborted = false;
}

bool transfersAborted() {
  return aborted;
}

std::filesystem::path validatorFile(const std::filesystem::path& destination) {
  return std::filesystem::path(destination.string() + ".tmp.validator");
}

DestinationClaim::DestinationClaim(std::filesystem::path destination, bool waited)
    : destination_(std::move(destination)), waited_(waited) {}

DestinationClaim::~DestinationClaim() {
  auto& all = claims();
  {
    std::lock_guard lock(all.mutex);
    all.destinations.erase(destination_);
  }
  all.released.notify_all();
}

std::unique_ptr<DestinationClaim> claimDestination(const std::filesystem::path& destination,
                                                   const CancelToken* cancel) {
  const auto key = destination.lexically_normal();
  auto& all = claims();
  std::unique_lock lock(all.mutex);
  bool waited = false;
  while (all.destinations.count(key) > 0) {
    waited = true;
    if (aborted || (cancel != nullptr && cancel->cancelled())) return nullptr;
    // The cancel token has no way to wake us: look at it now and then.
    all.released.wait_for(lock, std::chrono::milliseconds(100));
  }
  if (aborted || (cancel != nullptr && cancel->cancelled())) return nullptr;
  all.destinations.insert(key);
  return std::make_unique<DestinationClaim>(key, waited);
}

}  // namespace platform
