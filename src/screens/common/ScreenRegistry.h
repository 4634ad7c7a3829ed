#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "screens/common/ScreenArguments.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// A screen name nobody registered, or arguments of another kind than the
// screen takes.
struct ScreenRegistryError : std::logic_error {
  using std::logic_error::logic_error;
};

// Which screen a name opens. Each area registers its entry screens from its
// `registerXScreens(ScreenRegistry&)`; the app context owns the registry.
// Screens of other areas are reached only through it, so an area never
// includes another area's headers.
class ScreenRegistry {
 public:
  // Strict (tests, tours): an unknown name or the wrong kind of arguments
  // throws. Otherwise (a release run) it is logged and a stand-in opens.
  // Screens are made with the app context that owns the registry.
  ScreenRegistry(AppContext& app, bool strict) : app_(app), strict_(strict) {}
  void setStrict(bool strict) { strict_ = strict; }

  // `factory(AppContext&, const Args&)` makes the screen.
  template <typename Args = ScreenArguments, typename MakeScreen>
  void add(const std::string& name, MakeScreen factory) {
    entries_[name] = Entry{[factory](AppContext& app, const ScreenArguments& given) {
      const auto* args = dynamic_cast<const Args*>(&given);
      return args ? std::shared_ptr<ui::ViewController>(factory(app, *args)) : nullptr;
    }};
  }
  bool has(const std::string& name) const { return entries_.count(name) > 0; }

  std::shared_ptr<ui::ViewController> make(const std::string& name, const ScreenArguments& args = {}) const;

 private:
  struct Entry {
    std::function<std::shared_ptr<ui::ViewController>(AppContext&, const ScreenArguments&)> make;
  };
  std::shared_ptr<ui::ViewController> refuse(const std::string& name, const std::string& why) const;

  AppContext& app_;
  bool strict_;
  std::map<std::string, Entry> entries_;
};

}  // namespace wandora
