#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

#include "HeaderWatch.h"

namespace guide {

// The server's connection threads: each accepted connection is served by a
// thread of its own, started when no idle one is waiting, up to `limit`;
// beyond that connections queue. Held or slow connections therefore only
// cost a thread each (and are ended by the read and keep-alive time-outs)
// instead of blocking a small fixed pool. With a header watch, a connection
// whose request head does not arrive in time is ended (see HeaderWatch).
class ConnectionPool final : public httplib::TaskQueue {
 public:
  explicit ConnectionPool(std::size_t limit, HeaderWatch* watch = nullptr, int listenSocket = -1)
      : limit_(limit), watch_(watch), listenSocket_(listenSocket) {}
  ~ConnectionPool() override { shutdown(); }

  void enqueue(std::function<void()> fn) override;
  void shutdown() override;

 private:
  void work();

  const std::size_t limit_;
  HeaderWatch* const watch_;
  const int listenSocket_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace guide
