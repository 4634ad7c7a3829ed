#include "ui/PictureChooser.h"

#include "platform/Context.h"

namespace ui {
namespace {
constexpr const char* kService = "ui.pictureChooser";
}  // namespace

// Keeps at most one chooser per context in the context's service map; the entry under this key
// must be a PictureChooser for the cast here to hold.
PictureChooser* PictureChooser::current() {
  auto& services = platform::ctx().services;
  auto it = services.find(kService);
  return it == services.end() ? nullptr : static_cast<PictureChooser*>(it->second.get());
}

void PictureChooser::install(std::shared_ptr<PictureChooser> chooser) {
  auto& services = platform::ctx().services;
  // A null chooser uninstalls, so current() returns null afterwards.
  if (chooser)
    services[kService] = std::move(chooser);
  else
    services.erase(kService);
}

}  // namespace ui
