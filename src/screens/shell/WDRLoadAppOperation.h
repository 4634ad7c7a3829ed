#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/OperationQueue.h"
#include "screens/shell/ShellServices.h"

namespace wandora {

// The start-up sequence, run once per process on the portal's queue. Each
// status word is handed to the action on the interface thread, and the
// worker waits until it was handled, so the portal's reactions keep order.
// A cancelled operation reports nothing more and stops waiting, so a portal
// that goes away (the app quits) never waits on a worker that waits on it.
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
  // The services are copied: the operation runs on a worker.
  WDRLoadAppOperation(ShellServices services, Action action);
  void cancel() override;

  void main() override { start(); }
  void start();
  // Installs the seed package (after "UNPACK_STATUS").
  void loadPackInfo();

  bool isConnected() const { return isConnected_; }

 private:
  void report(const std::string& status);

  struct Handover;
  ShellServices services_;
  Action action_;
  std::shared_ptr<Handover> handover_;
  bool isConnected_ = false;
};

}  // namespace wandora
