#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/Context.h"
#include "platform/Log.h"
#include "screens/common/ScreenLifetime.h"

namespace wandora {

// Runs one kind of request of a screen (a search, a page of comments, a
// server call) on a worker and hands its result to the interface thread.
// The result is dropped when the screen is gone or when a newer request of
// the same kind has started since, so two quick searches never arrive out of
// order. The worker never waits for the interface thread. A member of the
// screen, declared after its ScreenLifetime:
//   BackgroundWork search_{lifetime_};
//   search_.run([q] { return cities.matching(q); }, [this](auto found) { showFound(found); });
// `done` (and `failed`) run only while the screen lives, so they may use `this`;
// `work` runs on the worker and must not.
class BackgroundWork {
 public:
  explicit BackgroundWork(const ScreenLifetime& lifetime) : alive_(lifetime.aliveFlag()) {}

  template <typename Work, typename Done>
  void run(Work work, Done done, std::function<void()> failed = {}) {
    using Result = std::invoke_result_t<Work>;
    const std::uint64_t request = ++*latest_;
    *runningFlag_ = true;
    auto& context = platform::ctx();
    // What the answer is checked against on the interface thread.
    auto guard = [alive = alive_, latest = std::weak_ptr<std::uint64_t>(latest_), request] {
      auto flag = alive.lock();
      auto newest = latest.lock();
      return flag && *flag && newest && *newest == request;
    };
    auto finished = [running = std::weak_ptr<bool>(runningFlag_),
                     latest = std::weak_ptr<std::uint64_t>(latest_), request] {
      auto newest = latest.lock();
      if (auto r = running.lock(); r && newest && *newest == request) *r = false;
    };
    context.workers->detach([loop = context.mainLoop, work = std::move(work), done = std::move(done),
                             failed = std::move(failed), guard, finished]() mutable {
      try {
        if constexpr (std::is_void_v<Result>) {
          work();
          loop->post([guard, finished, done = std::move(done)]() mutable {
            if (!guard()) return;
            finished();
            done();
          });
        } else {
          auto result = std::make_shared<Result>(work());
          loop->post([guard, finished, done = std::move(done), result]() mutable {
            if (!guard()) return;
            finished();
            done(std::move(*result));
          });
        }
      } catch (const std::exception& e) {
        platform::log().error("ERROR:{}", e.what());
        loop->post([guard, finished, failed = std::move(failed)] {
          if (!guard()) return;
          finished();
          if (failed) failed();
        });
      }
    });
  }

  // Forgets the running request: its answer will be dropped.
  void cancel() {
    ++*latest_;
    *runningFlag_ = false;
  }
  // Whether a request started and its answer has not been handed over yet.
  bool busy() const { return *runningFlag_; }

 private:
  std::weak_ptr<const bool> alive_;
  std::shared_ptr<std::uint64_t> latest_ = std::make_shared<std::uint64_t>(0);
  std::shared_ptr<bool> runningFlag_ = std::make_shared<bool>(false);
};

}  // namespace wandora
