#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace wandora::testing {

// A plain TCP connection to the loopback server, for requests no HTTP client
// would send as written (dots kept in paths, bytes that are not UTF-8, no
// Content-Length, headers dribbled out byte by byte).
class RawConnection {
 public:
  explicit RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd_);
      throw std::runtime_error("connect");
    }
  }
  ~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      auto n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  // Everything the server sends until it closes the connection, its answer
  // is complete (by Content-Length) or `limit` passes.
  std::string receive(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return receiveWhile(limit, [](const std::string& answer) { return !complete(answer); }).bytes;
  }

  // Everything the server sends until it closes the connection (`closed`)
  // or `limit` passes.
  struct Received {
    std::string bytes;
    bool closed = false;
  };
  Received receiveUntilClosed(std::chrono::milliseconds limit) {
    return receiveWhile(limit, [](const std::string&) { return true; });
  }

  // The status code of an answer ("HTTP/1.1 404 Not Found" -> 404), 0 for none.
  static int status(const std::string& answer) {
    if (answer.rfind("HTTP/1.", 0) != 0 || answer.size() < 12) return 0;
    return std::atoi(answer.c_str() + 9);
  }

 private:
  template <typename More>
  Received receiveWhile(std::chrono::milliseconds limit, More more) {
    Received received;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline && more(received.bytes)) {
      pollfd entry{fd_, POLLIN, 0};
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (::poll(&entry, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0) break;
      char buffer[65536];
      auto n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        received.closed = true;
        break;
      }
      received.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return received;
  }

  static bool complete(const std::string& answer) {
    auto end = answer.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    auto length = answer.find("Content-Length: ");
    if (length == std::string::npos || length > end) return false;
    return answer.size() >= end + 4 + std::stoul(answer.substr(length + 16));
  }

  int fd_ = -1;
};

}  // namespace wandora::testing
