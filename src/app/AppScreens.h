#pragma once

namespace wandora {

class ScreenRegistry;

// Fills the registry with every area's screens, and stand-ins for the places
// whose screens are not built yet.
void registerAppScreens(ScreenRegistry& registry);

}  // namespace wandora
