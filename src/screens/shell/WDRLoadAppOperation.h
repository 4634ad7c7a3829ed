#pragma once

#include <functional>
#include <string>

#include "platform/OperationQueue.h"

namespace wandora {

// The start-up sequence, run once per process on the portal's queue. Each
// status word is handed to the action on the interface thread, and the
// worker waits until it was handled, so the portal's reactions keep order.
class WDRLoadAppOperation : public platform::Operation {
 public:
  static constexpr const char* kUpdateCache = "UPDATE_CACHE";
  static constexpr const char* kFinish = "FINISH";
  static constexpr const char* kNoNetwork = "NO_NETWORK";
  static constexpr const char* kChooseStatus = "CHOOSE_STATUS";
  static constexpr const char* kUnpackStatus = "UNPACK_STATUS";
  static constexpr const char* kUnpackInstallStatus = "UNPACK_INSTALL_STATUS";
  static constexpr const char* kUnpackFailStatus = "UNPACK_FAIL_STATUS";
  static constexpr const char* kUnpackSuccessStatus = "UNPACK_SUCCESS_STATUS";

  using Action = std::function<void(const std::string& status)>;
  // The object is ignored (kept for the caller's convenience).
  WDRLoadAppOperation(Action action);

  void main() override { start(); }
  void start();
  // Installs the seed package (after "UNPACK_STATUS").
  void loadPackInfo();

  bool isConnected() const { return isConnected_; }

 private:
  void report(const std::string& status);

  Action action_;
  bool isConnected_ = false;
};

}  // namespace wandora
