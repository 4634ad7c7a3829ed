#include "platform/Quit.h"

#include "platform/Context.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/WorkerThreads.h"

namespace platform {

QuitOutcome quitApplication(Context& context, std::chrono::milliseconds budget) {
  abortAllTransfers();
  const auto deadline = std::chrono::steady_clock::now() + budget;
  QuitOutcome outcome;
  if (context.workers) {
    while (context.workers->active() > 0 && std::chrono::steady_clock::now() < deadline) {
      if (context.mainLoop) {
        context.mainLoop->runPending();
        context.mainLoop->waitForWork(std::chrono::milliseconds(5));
      } else {
        context.workers->waitIdle(std::chrono::milliseconds(5));
      }
    }
    outcome.workersLeft = context.workers->active();
    // Threads kept for later tasks end now, before the process winds down.
    if (outcome.workersLeft == 0) WorkerThreads::shared().endWaiting(std::chrono::milliseconds(500));
  }
  if (outcome.workersLeft > 0) log().warn("quitting with {} workers still running", outcome.workersLeft);
  closeLog();
  return outcome;
}

}  // namespace platform
