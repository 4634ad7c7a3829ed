#pragma once

#include <functional>
#include <vector>

namespace wandora::faults {

// One client call of the guide server, as the fault matrix runs it.
struct ServiceCall {
  const char* name;
  const char* path;             // the fault applies to server paths containing this
  std::function<bool()> empty;  // runs the call; true when its result is empty
  // The answer carries no list (or a single record): with null lists the
  // call may still get it.
  bool mayAnswerWithNullLists;
  // Puts into the fresh store what the call works on (may be empty).
  std::function<void()> prepare = {};
  // False for a call that gives nothing back: only its time and the store
  // can be checked.
  bool hasResult = true;
};

// The guide content calls (cities, hotspots, channels, notes, ...).
const std::vector<ServiceCall>& contentCalls();
// The member-side and device calls: member account, microblog topics and
// statuses, usage statistics, version check, push token.
const std::vector<ServiceCall>& memberSideCalls();

}  // namespace wandora::faults
