#include "ConnectionPool.h"

namespace guide {

void ConnectionPool::enqueue(std::function<void()> fn) {
  // Called on the accepting thread right after the accept, which is when the
  // watch can tell the new connection apart.
  if (auto connection = watch_ ? watch_->admit(listenSocket_) : nullptr) {
    fn = [watch = watch_, connection, serve = std::move(fn)] {
      watch->serving(connection);
      serve();
      watch->done(connection);
    };
  }
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  jobs_.push_back(std::move(fn));
  if (idle_ >= jobs_.size() || threads_.size() >= limit_) {
    wake_.notify_one();
    return;
  }
  threads_.emplace_back([this] { work(); });
}

void ConnectionPool::shutdown() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    threads.swap(threads_);
  }
  wake_.notify_all();
  for (auto& thread : threads) {
    if (thread.joinable()) thread.join();
  }
}

void ConnectionPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    --idle_;
    if (jobs_.empty()) return;  // stopping, nothing left to serve
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace guide
