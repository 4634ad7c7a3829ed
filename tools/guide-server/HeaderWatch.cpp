/*
 * Puts a deadline on each accepted HTTP connection and shuts its socket down once the deadline
 * passes. admit() finds the newly accepted socket through /proc/self/fd and keeps a close-on-exec
 * duplicate of it. serving() binds that connection to the calling thread through two thread-local
 * pointers, so the static hooks headRead(), bodyRead() and answered() can move its deadline
 * without being handed the connection. A background thread started by the constructor checks every
 * deadline about every 100 ms, and done() drops the connection and closes the duplicate.
 */
#include "HeaderWatch.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace guide {
namespace {

// The local port of a socket, -1 when it has none.
int localPort(int socket) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
  // Returns -1 when getsockname fails or the socket is neither IPv4 nor IPv6, for example a Unix
  // socket.
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
  return -1;
}

// True only for a socket with a peer, so listening sockets on the same port are passed over.
bool connected(int socket) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  return ::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
}

}  // namespace

// The watch and connection that the current thread serves. serving() sets them and done() clears
// them, and the static hooks do nothing on a thread where they are null.
thread_local HeaderWatch* HeaderWatch::currentWatch_ = nullptr;
thread_local HeaderWatch::Connection* HeaderWatch::current_ = nullptr;

// thread_ is declared after every other member, so the watcher thread starts only once the mutex,
// the list and the flag exist.
HeaderWatch::HeaderWatch(std::chrono::milliseconds headTime, std::chrono::milliseconds keepAliveTime,
                         std::chrono::milliseconds bodyTime)
    : headTime_(headTime), keepAliveTime_(keepAliveTime), bodyTime_(bodyTime), thread_([this] { watch(); }) {}

HeaderWatch::~HeaderWatch() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  // The watcher thread has already joined, so closing the remaining duplicates cannot race with
  // it.
  for (const auto& connection : connections_)
    ::close(connection->socket);
}

std::shared_ptr<HeaderWatch::Connection> HeaderWatch::admit(int listening) {
  const int port = listening >= 0 ? localPort(listening) : -1;
  if (port < 0) return nullptr;
  // The inodes of sockets that are already watched, so a socket held by a connection is never
  // matched again, even under another descriptor number.
  std::set<unsigned long> known;
  {
    std::lock_guard lock(mutex_);
    for (const auto& connection : connections_)
      known.insert(connection->inode);
  }
  // Only the accepting thread of this port admits, one connection at a
  // time, so exactly one connected socket of the port is new.
  int found = -1;
  unsigned long foundInode = 0;
  int candidates = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    char* end = nullptr;
    const std::string name = entry.path().filename().string();
    const long fd = std::strtol(name.c_str(), &end, 10);
    // Skips names that are not wholly a number, and the listening socket itself.
    if (end == name.c_str() || *end != '\0' || fd == listening) continue;
    struct stat status {};
    if (::fstat(static_cast<int>(fd), &status) != 0 || !S_ISSOCK(status.st_mode)) continue;
    if (known.count(status.st_ino) || localPort(static_cast<int>(fd)) != port ||
        !connected(static_cast<int>(fd)))
      continue;
    found = static_cast<int>(fd);
    foundInode = status.st_ino;
    ++candidates;
  }
  // Either no match or two or more matches means the new connection cannot be told apart, so it
  // goes unwatched.
  if (candidates != 1) return nullptr;
  // The descriptor may have been closed and its number reused since the scan, so the inode is
  // checked on the duplicate to make sure it is the socket that was found.
  const int copy = ::fcntl(found, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return nullptr;
  struct stat status {};
  if (::fstat(copy, &status) != 0 || status.st_ino != foundInode) {
    ::close(copy);
    return nullptr;
  }
  auto connection = std::make_shared<Connection>();
  connection->socket = copy;
  connection->inode = foundInode;
  std::lock_guard lock(mutex_);
  connections_.push_back(connection);
  return connection;
}

void HeaderWatch::serving(const std::shared_ptr<Connection>& connection) {
  currentWatch_ = this;
  current_ = connection.get();
  // The head is due headTime after serving starts. With a 5 s head time, a client that has not
  // finished its request head 5 s later is cut.
  setDeadline(Clock::now() + headTime_);
}

void HeaderWatch::done(const std::shared_ptr<Connection>& connection) {
  {
    std::lock_guard lock(mutex_);
    connections_.erase(std::remove(connections_.begin(), connections_.end(), connection), connections_.end());
  }
  ::close(connection->socket);
  currentWatch_ = nullptr;
  current_ = nullptr;
}

void HeaderWatch::headRead(bool bodyFollows) {
  if (currentWatch_)
    currentWatch_->setDeadline(bodyFollows ? Clock::now() + currentWatch_->bodyTime_
                                           : Clock::time_point::max());
}

void HeaderWatch::bodyRead() {
  // Once the body is read, the handler may take as long as it needs.
  if (currentWatch_) currentWatch_->setDeadline(Clock::time_point::max());
}

void HeaderWatch::answered() {
  // After an answer the client may wait out the keep-alive time before it sends again, and then
  // gets the head time. A 10 s keep-alive and a 5 s head time give 15 s.
  if (currentWatch_)
    currentWatch_->setDeadline(Clock::now() + currentWatch_->keepAliveTime_ + currentWatch_->headTime_);
}

void HeaderWatch::setDeadline(Clock::time_point deadline) {
  std::lock_guard lock(mutex_);
  if (current_) current_->deadline = deadline;
}

void HeaderWatch::watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Wakes at least every 100 ms, so a deadline is acted on up to about 100 ms late. The
    // destructor's notify_all ends the wait at once.
    wake_.wait_for(lock, std::chrono::milliseconds(100));
    const auto now = Clock::now();
    for (const auto& connection : connections_) {
      if (!connection->cut && connection->deadline <= now) {
        ::shutdown(connection->socket, SHUT_RDWR);
        connection->cut = true;
      }
    }
  }
}

}  // namespace guide
