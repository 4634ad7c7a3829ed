#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Workers.h"

namespace platform {

// A unit of work for an OperationQueue. Subclasses put their work in main()
// and look at isCancelled() at points where stopping early makes sense.
class Operation : public std::enable_shared_from_this<Operation> {
 public:
  virtual ~Operation() = default;
  virtual void main() = 0;
  // Marks the operation cancelled; a waiting operation will not run at all.
  virtual void cancel() { cancelled_ = true; }

  bool isCancelled() const { return cancelled_; }
  bool isExecuting() const { return executing_; }
  bool isFinished() const { return finished_; }

 private:
  friend class OperationQueue;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> executing_{false};
  std::atomic<bool> finished_{false};
};

class BlockOperation final : public Operation {
 public:
  explicit BlockOperation(std::function<void(Operation&)> block) : block_(std::move(block)) {}
  void main() override { block_(*this); }

 private:
  std::function<void(Operation&)> block_;
};

// Runs operations in the order added, at most maxConcurrentOperationCount at
// a time, each on a worker thread. Operations stay listed until finished.
class OperationQueue {
 public:
  static constexpr int kDefaultMaxConcurrent = 4;

  explicit OperationQueue(std::shared_ptr<Workers> workers, int maxConcurrent = kDefaultMaxConcurrent);
  ~OperationQueue();

  void setMaxConcurrentOperationCount(int count);
  int maxConcurrentOperationCount() const;

  void addOperation(std::shared_ptr<Operation> operation);
  std::shared_ptr<Operation> addOperation(std::function<void(Operation&)> block);

  // The operations not yet finished, in the order they were added.
  std::vector<std::shared_ptr<Operation>> operations() const;
  std::size_t operationCount() const;

  void cancelAll();
  bool isIdle() const;
  void waitUntilAllOperationsAreFinished();

 private:
  struct State;
  static void startReady(const std::shared_ptr<State>& state);
  std::shared_ptr<State> state_;
};

}  // namespace platform
