#include "screens/common/ScreenRegistry.h"

#include "platform/Log.h"
#include "screens/common/PlaceholderScreen.h"

namespace wandora {

std::shared_ptr<ui::ViewController> ScreenRegistry::refuse(const std::string& name,
                                                           const std::string& why) const {
  if (strict_) throw ScreenRegistryError(why);
  platform::log().warn("{}; showing a stand-in", why);
  return std::make_shared<PlaceholderScreen>(name, name);
}

std::shared_ptr<ui::ViewController> ScreenRegistry::make(const std::string& name,
                                                         const ScreenArguments& args) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return refuse(name, "no screen registered as " + name);
  auto screen = it->second.make(app_, args);
  if (!screen) return refuse(name, name + " was opened with arguments of another kind");
  return screen;
}

}  // namespace wandora
