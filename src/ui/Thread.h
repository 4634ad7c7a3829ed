#pragma once

#include <cassert>
#include <memory>
#include <string>

#include "platform/Context.h"

namespace ui {

// True on the interface thread (the thread bound to the context's main loop).
inline bool onInterfaceThread() {
  auto& loop = platform::ctx().mainLoop;
  return !loop || loop->isInterfaceThread();
}

// Every toolkit object is touched only on the interface thread; debug builds
// stop at the first access from elsewhere.
#ifndef NDEBUG
#define UI_ASSERT_THREAD() assert(::ui::onInterfaceThread() && "ui touched off the interface thread")
#else
#define UI_ASSERT_THREAD() ((void)0)
#endif

// One object of type T per platform context (window, notification centre,
// animator): tests get a fresh one with each TestContext.
template <typename T>
std::shared_ptr<T> perContextShared(const std::string& key) {
  auto& services = platform::ctx().services;
  auto it = services.find(key);
  if (it == services.end()) it = services.emplace(key, std::make_shared<T>()).first;
  return std::static_pointer_cast<T>(it->second);
}

template <typename T>
T& perContext(const std::string& key) {
  return *perContextShared<T>(key);
}

// Counts every change of the model so a backend can tell when to redraw.
std::uint64_t modelRevision();
void markModelChanged();

}  // namespace ui
