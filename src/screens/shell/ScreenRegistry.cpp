#include "screens/shell/ScreenRegistry.h"

#include <map>
#include <mutex>

#include "ui/Label.h"

namespace wandora {
namespace {

std::mutex& registryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, ScreenRegistry::Factory>& factories() {
  static std::map<std::string, ScreenRegistry::Factory> table;
  return table;
}

}  // namespace

void ScreenRegistry::registerScreen(const std::string& name, Factory factory) {
  std::lock_guard lock(registryMutex());
  factories()[name] = std::move(factory);
}

bool ScreenRegistry::isRegistered(const std::string& name) {
  std::lock_guard lock(registryMutex());
  return factories().count(name) > 0;
}

std::shared_ptr<ui::ViewController> ScreenRegistry::make(const std::string& name, const std::string& title,
                                                         ui::ViewController* delegate) {
  Factory factory;
  {
    std::lock_guard lock(registryMutex());
    auto it = factories().find(name);
    if (it != factories().end()) factory = it->second;
  }
  if (factory) {
    if (auto screen = factory(delegate)) return screen;
  }
  return std::make_shared<PlaceholderScreen>(name, title);
}

PlaceholderScreen::PlaceholderScreen(std::string name, const std::string& title) : name_(std::move(name)) {
  setTitle(title);
}

void PlaceholderScreen::viewDidLoad() {
  auto label = std::make_shared<ui::Label>(ui::Rect(0, 150, 320, 30));
  label->setText(title());
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setTextColor(ui::rgb(128, 128, 128));
  view()->addSubview(label);
}

}  // namespace wandora
