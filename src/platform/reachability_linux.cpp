#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <filesystem>
#include <string>

#include "platform/Reachability.h"

namespace platform {

LinuxReachability::LinuxReachability(bool serverOnLoopback, bool offline)
    : serverOnLoopback_(serverOnLoopback), offline_(offline) {}

std::optional<ReachabilityFlags> LinuxReachability::flags() {
  ReachabilityFlags flags;
  if (offline_) return flags;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    if (!(entry->ifa_flags & IFF_UP) || !(entry->ifa_flags & IFF_RUNNING)) continue;
    if (entry->ifa_flags & IFF_LOOPBACK) continue;
    flags.reachable = true;
    std::error_code ignored;
    if (std::filesystem::exists(std::string("/sys/class/net/") + entry->ifa_name + "/wireless", ignored)) {
      flags.viaWiFi = true;
    }
  }
  freeifaddrs(list);
  if (serverOnLoopback_) flags.reachable = true;
  return flags;
}

}  // namespace platform
