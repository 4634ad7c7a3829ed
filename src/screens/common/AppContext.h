#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

#include "screens/common/ScreenRegistry.h"

namespace wandora {

// What every screen is handed by its constructor: the screen registry and
// the tables of calls each area makes into the rest of the system. A table
// is a struct of std::function members with a static `defaults()` that
// wires the real services; a test replaces single entries before it builds
// its screens. Screens copy an entry before handing it to a worker, so the
// tables are never read off the interface thread while they change.
class AppContext {
 public:
  explicit AppContext(bool strictRegistry = true) : registry_(*this, strictRegistry) {}
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  ScreenRegistry& registry() { return registry_; }
  const ScreenRegistry& registry() const { return registry_; }

  template <typename Table>
  Table& services() {
    std::lock_guard lock(mutex_);
    auto& slot = tables_[std::type_index(typeid(Table))];
    if (!slot) slot = std::make_shared<Table>(Table::defaults());
    return *std::static_pointer_cast<Table>(slot);
  }

 private:
  ScreenRegistry registry_;
  std::mutex mutex_;
  std::map<std::type_index, std::shared_ptr<void>> tables_;
};

}  // namespace wandora
