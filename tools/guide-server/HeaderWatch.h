#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace guide {

// Ends connections whose request head or body does not arrive in time. The
// read time-out of the HTTP library restarts with every byte, so a client
// that sends its headers or its body a byte at a time would keep a
// connection thread for ever; here every connection gets a deadline for its
// head, from the moment a thread serves it and again after each answer (plus
// the keep-alive wait), and one for its body once the head is in. When it
// passes, the socket is shut down and the thread is free again.
//
// The library does not show the accepted socket, so admit() finds it among
// the process's sockets right after the accept (the one connected to the
// listening port that no connection holds yet) and keeps a duplicate of it,
// so the deadline always reaches that same socket.
class HeaderWatch {
 public:
  using Clock = std::chrono::steady_clock;

  struct Connection {
    int socket = -1;  // our duplicate of the accepted socket
    unsigned long inode = 0;
    Clock::time_point deadline = Clock::time_point::max();
    bool cut = false;
  };

  HeaderWatch(std::chrono::milliseconds headTime, std::chrono::milliseconds keepAliveTime,
              std::chrono::milliseconds bodyTime);
  ~HeaderWatch();
  HeaderWatch(const HeaderWatch&) = delete;
  HeaderWatch& operator=(const HeaderWatch&) = delete;

  // On the accepting thread of `listenSocket`, right after a connection was
  // accepted: the connection to watch, none when it cannot be told apart.
  std::shared_ptr<Connection> admit(int listenSocket);
  // On the connection's thread: serving starts (the head is due) and ends.
  void serving(const std::shared_ptr<Connection>& connection);
  void done(const std::shared_ptr<Connection>& connection);

  // On the connection's thread, from the request handlers: the head has
  // arrived (with a body to follow, the body is due); the body has been
  // read; the answer has been written (the next head is due).
  static void headRead(bool bodyFollows);
  static void bodyRead();
  static void answered();

 private:
  void watch();
  void setDeadline(Clock::time_point deadline);

  const std::chrono::milliseconds headTime_;
  const std::chrono::milliseconds keepAliveTime_;
  const std::chrono::milliseconds bodyTime_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::shared_ptr<Connection>> connections_;
  bool stopping_ = false;
  std::thread thread_;

  static thread_local HeaderWatch* currentWatch_;
  static thread_local Connection* current_;
};

}  // namespace guide
