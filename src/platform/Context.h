#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Battery.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/Location.h"
#include "platform/MainLoop.h"
#include "platform/Preferences.h"
#include "platform/Reachability.h"
#include "platform/Workers.h"

namespace platform {

// Everything the portable logic needs from the outside world, in one
// process-wide object. Class-level classes (configuration, session, services)
// read it through current(); tests install their own with fakes.
struct Context {
  std::filesystem::path home;       // data area; holds Documents/
  std::filesystem::path resources;  // Info.plist, pages, pictures, ...
  std::shared_ptr<Clock> clock;
  std::shared_ptr<MainLoop> mainLoop;
  std::shared_ptr<Workers> workers;
  std::shared_ptr<Reachability> reachability;
  std::shared_ptr<Battery> battery;
  std::shared_ptr<Preferences> preferences;
  std::shared_ptr<Device> device;
  std::shared_ptr<LocationSource> locationSource;
  std::shared_ptr<HttpClient> http;
  // Configuration values that replace those of Info.plist for this run.
  std::map<std::string, std::string> configOverrides;
  // Services added by later subsystems, looked up by name (HTTP client, key
  // store, audio, ...). Kept here so tests can swap any of them.
  std::map<std::string, std::shared_ptr<void>> services;

  std::filesystem::path documents() const { return home / "Documents"; }

  // A value built once per context on first use (lazily loaded dictionaries).
  // Thread-safe: concurrent first callers build it once.
  template <typename T>
  std::shared_ptr<const T> lazy(const std::string& key, const std::function<std::shared_ptr<const T>()>& make);

  template <typename T>
  std::shared_ptr<T> service(const std::string& name) const {
    auto it = services.find(name);
    return it == services.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }

 private:
  std::mutex lazyMutex_;
  std::map<std::string, std::shared_ptr<std::once_flag>> lazyOnce_;
  std::map<std::string, std::shared_ptr<const void>> lazyValues_;
};

struct ContextOptions {
  std::filesystem::path home;       // empty: $XDG_DATA_HOME/wandora or ~/.local/share/wandora
  std::filesystem::path resources;  // empty: the source tree's or installed resources
  bool offline = false;
  bool serverOnLoopback = true;
};

// The default data area and resources folder.
std::filesystem::path defaultHome();
std::filesystem::path defaultResources();

// A context with the Linux implementations and a real clock.
std::shared_ptr<Context> makeLinuxContext(const ContextOptions& options);

// The process-wide context. Always valid: a default Linux context is made on
// first use if none was installed.
std::shared_ptr<Context> current();
Context& ctx();
void install(std::shared_ptr<Context> context);

template <typename T>
std::shared_ptr<const T> Context::lazy(const std::string& key,
                                       const std::function<std::shared_ptr<const T>()>& make) {
  std::shared_ptr<std::once_flag> once;
  {
    std::lock_guard lock(lazyMutex_);
    auto& slot = lazyOnce_[key];
    if (!slot) slot = std::make_shared<std::once_flag>();
    once = slot;
  }
  std::call_once(*once, [&] {
    auto value = make();
    std::lock_guard lock(lazyMutex_);
    lazyValues_[key] = value;
  });
  std::lock_guard lock(lazyMutex_);
  return std::static_pointer_cast<const T>(lazyValues_[key]);
}

}  // namespace platform
