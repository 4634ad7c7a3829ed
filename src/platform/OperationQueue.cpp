/*
 * Runs Operation objects on worker threads from Workers, with at most maxConcurrent executing at
 * once. All bookkeeping lives in a State shared by the queue and every worker lambda, so a worker
 * that ends late still has valid state. startReady is the only place operations are started; it is
 * called after adding, after changing the limit, after cancelling and after each finish.
 * Operations leave the list only when finished, and waitUntilAllOperationsAreFinished and the
 * destructor wait for that.
 */
#include "platform/OperationQueue.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"

namespace platform {

struct OperationQueue::State {
  std::shared_ptr<Workers> workers;
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::shared_ptr<Operation>> operations;  // not finished, in order
  int maxConcurrent = kDefaultMaxConcurrent;
  int running = 0;
};

OperationQueue::OperationQueue(std::shared_ptr<Workers> workers, int maxConcurrent)
    : state_(std::make_shared<State>()) {
  state_->workers = std::move(workers);
  // A count of 0 or less becomes 1, so waiting operations can always start.
  state_->maxConcurrent = std::max(1, maxConcurrent);
}

OperationQueue::~OperationQueue() {
  // Running operations are only flagged, so the destructor blocks until each of their main() calls
  // returns.
  cancelAll();
  waitUntilAllOperationsAreFinished();
}

void OperationQueue::setMaxConcurrentOperationCount(int count) {
  {
    std::lock_guard lock(state_->mutex);
    state_->maxConcurrent = std::max(1, count);
  }
  startReady(state_);
}

int OperationQueue::maxConcurrentOperationCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->maxConcurrent;
}

void OperationQueue::addOperation(std::shared_ptr<Operation> operation) {
  {
    std::lock_guard lock(state_->mutex);
    state_->operations.push_back(std::move(operation));
  }
  startReady(state_);
}

std::shared_ptr<Operation> OperationQueue::addOperation(std::function<void(Operation&)> block) {
  auto operation = std::make_shared<BlockOperation>(std::move(block));
  addOperation(operation);
  return operation;
}

// Starts waiting operations while there is room. A cancelled waiting operation
// finishes at once without running. The next operation is started before the
// finishing one leaves the worker count, so "workers idle" means "queue idle".
void OperationQueue::startReady(const std::shared_ptr<State>& state) {
  std::vector<std::shared_ptr<Operation>> toStart;
  {
    std::lock_guard lock(state->mutex);
    for (auto it = state->operations.begin(); it != state->operations.end();) {
      auto& op = *it;
      // An operation cancelled before it starts is marked finished and dropped without main()
      // running.
      if (!op->executing_ && op->cancelled_) {
        op->finished_ = true;
        it = state->operations.erase(it);
        continue;
      }
      // The scan goes on after the limit is reached so that later cancelled operations are still
      // dropped. Earlier-added operations start first.
      if (!op->executing_ && state->running < state->maxConcurrent) {
        op->executing_ = true;
        ++state->running;
        toStart.push_back(op);
      }
      ++it;
    }
    state->changed.notify_all();
  }
  for (auto& op : toStart) {
    // The lambda holds the State and the operation, keeping both alive after the queue is
    // destroyed.
    state->workers->detach([state, op]() {
      try {
        // A cancel that arrives between being started and running skips main(). Exceptions are
        // logged rather than rethrown so that the bookkeeping below still runs.
        if (!op->isCancelled()) op->main();
      } catch (const std::exception& e) {
        log().error("operation failed: {}", e.what());
      } catch (...) {
        log().error("operation failed");
      }
      {
        std::lock_guard lock(state->mutex);
        op->executing_ = false;
        op->finished_ = true;
        --state->running;
        auto& ops = state->operations;
        ops.erase(std::remove(ops.begin(), ops.end(), op), ops.end());
      }
      // The worker's finish is announced through this call: startReady notifies changed, which
      // wakes waitUntilAllOperationsAreFinished.
      startReady(state);
    });
  }
}

std::vector<std::shared_ptr<Operation>> OperationQueue::operations() const {
  std::lock_guard lock(state_->mutex);
  return state_->operations;
}

std::size_t OperationQueue::operationCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->operations.size();
}

void OperationQueue::cancelAll() {
  std::vector<std::shared_ptr<Operation>> snapshot;
  {
    // Marked under the lock, so an operation finishing meanwhile cannot start
    // a waiting one that is about to be cancelled.
    std::lock_guard lock(state_->mutex);
    snapshot = state_->operations;
    for (auto& op : snapshot) op->cancelled_ = true;
  }
  // The virtual cancel() runs after the lock is released, because an override that calls back into
  // the queue would otherwise block on the same mutex.
  for (auto& op : snapshot) op->cancel();  // lets subclasses wake their work
  startReady(state_);
}

bool OperationQueue::isIdle() const {
  std::lock_guard lock(state_->mutex);
  return state_->operations.empty();
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
  std::unique_lock lock(state_->mutex);
  state_->changed.wait(lock, [this] { return state_->operations.empty(); });
}

}  // namespace platform
