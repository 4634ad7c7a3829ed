#pragma once

#include <filesystem>
#include <memory>

#include "platform/HttpClient.h"

namespace platform {

// Process-wide control of the transfers of the HTTP client: the quit switch
// (abortAllTransfers) and the rule of one running download per destination.

// Holds a destination for one download while it exists. Made by
// claimDestination; releasing it lets the next download of the file start.
class DestinationClaim {
 public:
  explicit DestinationClaim(std::filesystem::path destination, bool waited);
  ~DestinationClaim();
  DestinationClaim(const DestinationClaim&) = delete;
  DestinationClaim& operator=(const DestinationClaim&) = delete;

  // True when another download of the same destination ran first.
  bool waited() const { return waited_; }

 private:
  std::filesystem::path destination_;
  bool waited_;
};

// Waits until no other download of this process writes to destination, then
// claims it. None when the cancel token or the quit switch stopped the wait.
std::unique_ptr<DestinationClaim> claimDestination(const std::filesystem::path& destination,
                                                   const CancelToken* cancel);

}  // namespace platform
