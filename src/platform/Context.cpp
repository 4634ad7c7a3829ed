#include "platform/Context.h"

#include "platform/InstallPaths.h"

#include <atomic>
#include <cstdlib>

namespace platform {
namespace {

std::mutex gMutex;
std::shared_ptr<Context> gContext;

}  // namespace

std::filesystem::path defaultHome() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "wandora";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "wandora";
}

std::filesystem::path defaultResources() {
  auto lookup = findResources();
  if (lookup.found) return *lookup.found;
  // Nothing usable: the first place tried, so what fails names it.
  return lookup.looked.empty() ? std::filesystem::path() : lookup.looked.front();
}

std::shared_ptr<Context> makeLinuxContext(const ContextOptions& options) {
  auto context = std::make_shared<Context>();
  context->home = options.home.empty() ? defaultHome() : options.home;
  context->resources = options.resources.empty() ? defaultResources() : options.resources;
  context->clock = std::make_shared<RealClock>();
  context->mainLoop = std::make_shared<MainLoop>(context->clock);
  context->workers = std::make_shared<Workers>();
  context->reachability = std::make_shared<LinuxReachability>(options.serverOnLoopback, options.offline);
  context->battery = std::make_shared<SysfsBattery>();
  context->preferences = std::make_shared<JsonFilePreferences>(context->home / "preferences.json");
  context->device = std::make_shared<LinuxDevice>(context->home);
  context->locationSource = std::make_shared<SimulatedLocationSource>(context->mainLoop);
  if (options.offline)
    context->http = std::make_shared<OfflineHttpClient>();
  else
    context->http = std::make_shared<CurlHttpClient>();
  return context;
}

std::shared_ptr<Context> current() {
  std::lock_guard lock(gMutex);
  if (!gContext) gContext = makeLinuxContext({});
  return gContext;
}

Context& ctx() {
  // The installed context lives until another is installed; callers use the
  // reference only for the call they make.
  return *current();
}

void install(std::shared_ptr<Context> context) {
  std::lock_guard lock(gMutex);
  gContext = std::move(context);
}

}  // namespace platform
