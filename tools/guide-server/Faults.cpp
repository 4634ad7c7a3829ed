/*
 * Parses fault specifications and keeps the active faults for the server. The list is guarded by a
 * mutex so that request threads can ask which faults match a path while faults are being added or
 * cleared.
 */
#include "Faults.h"

#include <cstdlib>

namespace guide {

std::optional<Fault> Fault::parse(const std::string& text) {
  Fault fault;
  std::string spec = text;
  // The path is split off at the first '@' before any value is read, so the path may itself
  // contain '=' or ':'.
  if (auto at = spec.find('@'); at != std::string::npos) {
    fault.path = spec.substr(at + 1);
    spec = spec.substr(0, at);
  }
  std::string name = spec;
  if (auto eq = spec.find_first_of("=:"); eq != std::string::npos) {
    name = spec.substr(0, eq);
    // The value is read in base 10. A value that is not a number gives 0, and a missing value
    // stays 0. For example, "drop:100@hotspot!" gives drop, 100 and the path "hotspot!".
    fault.value = std::strtol(spec.c_str() + eq + 1, nullptr, 10);
  }
  if (name == "delay")
    fault.kind = Kind::kDelay;
  else if (name == "http500")
    fault.kind = Kind::kHttp500;
  else if (name == "badjson")
    fault.kind = Kind::kBadJson;
  else if (name == "nulllists")
    fault.kind = Kind::kNullLists;
  else if (name == "drop")
    fault.kind = Kind::kDrop;
  else if (name == "empty")
    fault.kind = Kind::kEmpty;
  else if (name == "huge")
    fault.kind = Kind::kHuge;
  else if (name == "redirect")
    fault.kind = Kind::kRedirect;
  else if (name == "portal")
    fault.kind = Kind::kPortal;
  else
    return std::nullopt;
  return fault;
}

void Faults::add(const Fault& fault) {
  std::lock_guard lock(mutex_);
  faults_.push_back(fault);
}

void Faults::clear() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

// Returns copies in the order they were added, so the caller can use them after the lock is
// released. Several faults can match the same path.
std::vector<Fault> Faults::matching(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<Fault> out;
  for (const auto& fault : faults_) {
    if (fault.path.empty() || path.find(fault.path) != std::string::npos) out.push_back(fault);
  }
  return out;
}

}  // namespace guide
