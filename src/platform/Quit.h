#pragma once

#include <chrono>
#include <cstddef>

namespace platform {

struct Context;

struct QuitOutcome {
  std::size_t workersLeft = 0;  // workers still running when the budget ran out
  bool clean() const { return workersLeft == 0; }
};

// The platform's part of quitting, called on the interface thread once the
// event loop has returned and the screens have been told the application
// terminates. It ends every running HTTP transfer and refuses new ones, runs
// the interface thread's pending work while workers finish (so a worker that
// hands a result over is not left waiting for a loop that no longer runs),
// for at most `budget`, and then closes the log so that a worker outliving
// the budget writes nothing while the process exits.
QuitOutcome quitApplication(Context& context, std::chrono::milliseconds budget = std::chrono::seconds(2));

}  // namespace platform
